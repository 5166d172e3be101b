/*
 * Reports the product's identity, fixed at build time, and the application's, given at start-up.
 * Product texts are constants, while application texts are copied into one shared state that lives
 * from pb___RuntimeVersionStartup to pb___RuntimeVersionShutdown. The functions ending in Cstr
 * return plain pointers and create no string object, which suits the abort report. An application
 * text that was not given, or is asked for outside that span, comes back as null.
 */
#include <pb/pb_runtime_version.h>

#include <pb/pb_product.h>
#include <pb/pb_time.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <optional>
#include <string>

#include "runtime/components.hpp"

namespace {

using OptionalText = std::optional<std::string>;

// An empty optional means that the application did not give that text.
struct Application {
    OptionalText identifier;
    OptionalText friendlyName;
    OptionalText version;
};

constinit pb::State<Application> application;

// A std::string can't be built from null, so null becomes an empty optional.
OptionalText copyOf(const char* text) {
    return text ? OptionalText(text) : std::nullopt;
}

const char* applicationText(OptionalText Application::*member) {
    // Null if the state isn't started or the text wasn't given. The unary star binds more tightly
    // than .*, so the member is taken from the Application inside the state.
    return application && *application.*member ? (*application.*member)->c_str() : nullptr;
}

Ref<PbString> stringOrNull(const char* text) {
    return text ? pb::string(text) : nullptr;
}

}  // namespace

void pb___RuntimeVersionStartup(const char* identifier, const char* friendlyName, const char* version) {
    // The texts are copied, so the caller may free its own once this returns.
    application.start(copyOf(identifier), copyOf(friendlyName), copyOf(version));
}

void pb___RuntimeVersionShutdown() {
    // Pointers from the application's Cstr functions must not be used after this.
    application.stop();
}

PB_NEW(PbString) pbRuntimeVersionProductName() {
    return pb::string(PB_PRODUCT_NAME);
}

const char* pb___RuntimeVersionProductNameCstr() {
    return PB_PRODUCT_NAME;
}

PB_NEW(PbString) pbRuntimeVersionProductFriendlyName() {
    return pb::string(PB_PRODUCT_FRIENDLY_NAME);
}

const char* pb___RuntimeVersionProductFriendlyNameCstr() {
    return PB_PRODUCT_FRIENDLY_NAME;
}

PB_NEW(PbString) pbRuntimeVersionProductVendorName() {
    return pb::string(PB_PRODUCT_VENDOR_NAME);
}

const char* pb___RuntimeVersionProductVendorNameCstr() {
    return PB_PRODUCT_VENDOR_NAME;
}

PB_NEW(PbString) pbRuntimeVersionProductCopyright() {
    return pb::string(PB_PRODUCT_COPYRIGHT);
}

const char* pb___RuntimeVersionProductCopyrightCstr() {
    return PB_PRODUCT_COPYRIGHT;
}

PB_NEW(PbTime) pbRuntimeVersionProductBuildTime() {
    Ref tm = pbTimeTryCreateFromString(pb::string(PB_PRODUCT_BUILD_TIME));
    // The text is a constant of the build, so it has to be in a form that the time parser accepts.
    PB_ASSERT(tm);
    return tm;
}

const char* pb___RuntimeVersionProductBuildTimeCstr() {
    return PB_PRODUCT_BUILD_TIME;
}

PB_NEW(PbString) pbRuntimeVersionProductVersion() {
    // This creates a string, so the abort report writes the three numbers one by one instead.
    return pb::format("%i.%i.%i", PB_PRODUCT_VERSION_MAJOR, PB_PRODUCT_VERSION_MINOR, PB_PRODUCT_VERSION_RELEASE);
}

int64_t pbRuntimeVersionProductVersionMajor() {
    return PB_PRODUCT_VERSION_MAJOR;
}

int64_t pbRuntimeVersionProductVersionMinor() {
    return PB_PRODUCT_VERSION_MINOR;
}

int64_t pbRuntimeVersionProductVersionRelease() {
    return PB_PRODUCT_VERSION_RELEASE;
}

PB_NEW(PbString) pbRuntimeVersionApplicationIdentifier() {
    return stringOrNull(applicationText(&Application::identifier));
}

bool pbRuntimeVersionApplicationHasIdentifier() {
    return applicationText(&Application::identifier) != nullptr;
}

const char* pb___RuntimeVersionApplicationIdentifierCstr() {
    return applicationText(&Application::identifier);
}

PB_NEW(PbString) pbRuntimeVersionApplicationFriendlyName() {
    return stringOrNull(applicationText(&Application::friendlyName));
}

bool pbRuntimeVersionApplicationHasFriendlyName() {
    return applicationText(&Application::friendlyName) != nullptr;
}

const char* pb___RuntimeVersionApplicationFriendlyNameCstr() {
    return applicationText(&Application::friendlyName);
}

PB_NEW(PbString) pbRuntimeVersionApplicationVersion() {
    return stringOrNull(applicationText(&Application::version));
}

bool pbRuntimeVersionApplicationHasVersion() {
    return applicationText(&Application::version) != nullptr;
}

const char* pb___RuntimeVersionApplicationVersionCstr() {
    return applicationText(&Application::version);
}
