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

struct Application {
    OptionalText identifier;
    OptionalText friendlyName;
    OptionalText version;
};

constinit pb::State<Application> application;

OptionalText copyOf(const char* text) {
    return text ? OptionalText(text) : std::nullopt;
}

const char* applicationText(OptionalText Application::*member) {
    return application && *application.*member ? (*application.*member)->c_str() : nullptr;
}

Ref<PbString> stringOrNull(const char* text) {
    return text ? pb::string(text) : nullptr;
}

}  // namespace

void pb___RuntimeVersionStartup(const char* identifier, const char* friendlyName, const char* version) {
    application.start(copyOf(identifier), copyOf(friendlyName), copyOf(version));
}

void pb___RuntimeVersionShutdown() {
    application.stop();
}

#define DEFINE_PRODUCT_TEXT(Field, text)                    \
    PB_NEW(PbString) pbRuntimeVersionProduct##Field() {     \
        return pb::string(text);                            \
    }                                                       \
    const char* pb___RuntimeVersionProduct##Field##Cstr() { \
        return text;                                        \
    }

DEFINE_PRODUCT_TEXT(Name, PB_PRODUCT_NAME)
DEFINE_PRODUCT_TEXT(FriendlyName, PB_PRODUCT_FRIENDLY_NAME)
DEFINE_PRODUCT_TEXT(VendorName, PB_PRODUCT_VENDOR_NAME)
DEFINE_PRODUCT_TEXT(Copyright, PB_PRODUCT_COPYRIGHT)

PB_NEW(PbTime) pbRuntimeVersionProductBuildTime() {
    Ref tm = pbTimeTryCreateFromString(pb::string(PB_PRODUCT_BUILD_TIME));
    PB_ASSERT(tm);
    return tm;
}

const char* pb___RuntimeVersionProductBuildTimeCstr() {
    return PB_PRODUCT_BUILD_TIME;
}

PB_NEW(PbString) pbRuntimeVersionProductVersion() {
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

#define DEFINE_APPLICATION_TEXT(Field, member)                      \
    PB_NEW(PbString) pbRuntimeVersionApplication##Field() {         \
        return stringOrNull(applicationText(&Application::member)); \
    }                                                               \
    bool pbRuntimeVersionApplicationHas##Field() {                  \
        return applicationText(&Application::member) != nullptr;    \
    }                                                               \
    const char* pb___RuntimeVersionApplication##Field##Cstr() {     \
        return applicationText(&Application::member);               \
    }

DEFINE_APPLICATION_TEXT(Identifier, identifier)
DEFINE_APPLICATION_TEXT(FriendlyName, friendlyName)
DEFINE_APPLICATION_TEXT(Version, version)
