/// Defining a module. The build supplies its name; its header declares `PbModule* <name>Module(void)`.
///
///     PB_DEFINE_MODULE("Internetworking", "13.0", "cs tr", "", .startup = startup, .shutdown = shutdown);
#pragma once

#include <pb/pb_product.h>
#include <pb/cxx/object.hpp>

namespace pb {

/// See PbModule for when each one runs.
struct ModuleFunctions {
    bool (*startup)() = nullptr;
    void (*halt)() = nullptr;
    void (*shutdown)() = nullptr;
    void (*shutdownWait)() = nullptr;
    bool (*personality)(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) = nullptr;
};

namespace detail {

consteval PbModuleRecord describeRecord(const char* name, const char* description, const char* version,
                                        const char* deps, const char* exts) {
    return {
        .format = PB_MODULE_RECORD_FORMAT,
        .productName = PB_PRODUCT_NAME,
        .productFriendlyName = PB_PRODUCT_FRIENDLY_NAME,
        .productVersionMajor = PB_PRODUCT_VERSION_MAJOR,
        .productVersionMinor = PB_PRODUCT_VERSION_MINOR,
        .productVersionRelease = PB_PRODUCT_VERSION_RELEASE,
        .productBuildTime = PB_PRODUCT_BUILD_TIME,
        .productVendorName = PB_PRODUCT_VENDOR_NAME,
        .productCopyright = PB_PRODUCT_COPYRIGHT,
        .name = name,
        .description = description,
        .version = version,
        .deps = deps,
        .exts = exts,
    };
}

consteval PbModule describeModule(const PbModuleRecord* record, ModuleFunctions functions) {
    return {
        .obj = PB_STATIC_OBJ(PB___OBJ_TYPE_MODULE),
        .moduleRecord = record,
        .startupFunc = functions.startup,
        .haltFunc = functions.halt,
        .shutdownFunc = functions.shutdown,
        .shutdownWaitFunc = functions.shutdownWait,
        .personalityFunc = functions.personality,
    };
}

}  // namespace detail
}  // namespace pb

#define PB___MODULE_SYMBOL(suffix) PB_CONCAT(PB_THIS_MODULE, suffix)

// clang-format off
#define PB___VERSION_STRING(version)                                                                             \
    "###QX_VERSION### " PB_PRODUCT_NAME "-" PB_STRINGIFY(PB_PRODUCT_VERSION_MAJOR) "."                           \
    PB_STRINGIFY(PB_PRODUCT_VERSION_MINOR) "." PB_STRINGIFY(PB_PRODUCT_VERSION_RELEASE)                          \
    " (" PB_PRODUCT_TARGET "), " PB_STRINGIFY(PB_THIS_MODULE) " " version

/// Defines the record, the module object, its accessor and the version string. The arguments after the extensions
/// are members of pb::ModuleFunctions.
#define PB_DEFINE_MODULE(description, version, deps, exts, ...)                                                  \
    static constexpr PbModuleRecord PB___MODULE_SYMBOL(___module_record) =                                       \
        pb::detail::describeRecord(PB_STRINGIFY(PB_THIS_MODULE), description, version, deps, exts);              \
    constinit PbModule PB___THIS_MODULE_OBJECT =                                                                 \
        pb::detail::describeModule(&PB___MODULE_SYMBOL(___module_record), {__VA_ARGS__});                        \
    PB_EXPORT PbModule* PB___MODULE_SYMBOL(Module)() {                                                           \
        return &PB___THIS_MODULE_OBJECT;                                                                         \
    }                                                                                                            \
    PB_EXPORT const char PB___MODULE_SYMBOL(___module_version_string)[] = PB___VERSION_STRING(version)
// clang-format on
