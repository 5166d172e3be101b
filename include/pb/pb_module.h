/// Modules: each library describes itself to the loader with one static module object, `<name>___module`.
/// C++ code defines it with <pb/cxx/module.hpp>.
#pragma once

#include <pb/pb_obj.h>

#define PB_MODULE_RECORD_FORMAT 2

typedef struct PbModuleRecord {
    int8_t format;

    // The product's identity. A record may leave it out (null, -1); what it gives must equal the base library's.
    const char* productName;
    const char* productFriendlyName;
    int64_t productVersionMajor;
    int64_t productVersionMinor;
    int64_t productVersionRelease;
    const char* productBuildTime;
    const char* productVendorName;
    const char* productCopyright;

    const char* name;
    const char* description;
    const char* version;
    const char* deps;  ///< The modules to load first, separated by single spaces.
    const char* exts;  ///< The modules to load afterwards, if they can be loaded.
} PbModuleRecord;

struct PbModule {
    PbObj obj;
    const PbModuleRecord* moduleRecord;

    // Each function may be null.
    bool (*startupFunc)(void);       ///< Runs after the dependencies have started; false refuses the module.
    void (*haltFunc)(void);          ///< Runs for every module before any is shut down.
    void (*shutdownFunc)(void);      ///< Afterwards the unloader waits for the module's objects to go.
    void (*shutdownWaitFunc)(void);  ///< Runs once they are gone.
    bool (*personalityFunc)(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);

    // The base library's bookkeeping of the sorts that have live objects.
    int64_t sorts;
    PbSort* sortsFirst;
    PbSort* sortsLast;
};

PB_DECLARE_CLASS(PB_API, PbModule, pbModule);

/// The base library's own module.
PB_API PbModule* pbModule(void);
