/// Modules: each library describes itself to the loader with one static module object, `<name>___module`.
/// C++ code defines it with <pb/cxx/module.hpp>.
#pragma once

#include <pb/pb_module_version.h>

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

/// 1 to 32 lower-case letters, digits and single inner underscores, the first a letter.
PB_API bool pbModuleNameOk(PbString* name);

PB_API PB_NEW(PbString) pbModuleName(PbModule* module);
PB_API PB_NEW(PbString) pbModuleDescription(PbModule* module);
PB_API PB_NEW(PbModuleVersion) pbModuleVersion(PbModule* module);

PB_API PB_NEW(PbVector) pbModuleDependenciesModuleNamesVector(PbModule* module);
PB_API bool pbModuleHasDependency(PbModule* module, PbString* moduleName);
PB_API PB_NEW(PbVector) pbModuleExtensionsModuleNamesVector(PbModule* module);
PB_API bool pbModuleHasExtension(PbModule* module, PbString* moduleName);

/// The personality is a module's command-line entry point.
PB_API bool pbModuleHasPersonality(PbModule* module);
/// `argv` holds strings. The abort signal, which may be null, asks the tool to give up.
PB_API bool pbModuleRunPersonality(PbModule* module, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);

/// The sorts that have live objects, in the order in which they became live; null while the object database is off.
PB_API PB_NEW(PbVector) pbModuleSnapshotSorts(PbModule* module);
/// The live objects, sort by sort and in order of creation; null while the object database is off.
PB_API PB_NEW(PbVector) pbModuleSnapshotObjects(PbModule* module);

/// Whether the record is well formed and names no product, version or build other than the base library's.
PB_API bool pb___ModuleCheckCompatibility(PbModule* module);
