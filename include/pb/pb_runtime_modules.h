/// The module loader. The module `ipc` is the file libvornixad-ipc.so in PB_RUNTIME_PATH_PRODUCT_BIN.
///
/// A module's dependencies are loaded before it, and its extensions, as far as they can be, after it. What was loaded
/// on the way to a failure stays loaded. Every name must pass `pbModuleNameOk`, and a dependency cycle aborts.
/// A module's own functions may read the list of modules, but block for ever if they load or unload.
#pragma once

#include <pb/pb_module.h>

/// True if the module is loaded afterwards. PB_RUNTIME_FLAG_MODULE_DEBUG prints why a file was refused.
PB_API bool pbRuntimeTryLoadModule(PbString* moduleName);
/// The same for a host that reports a failure itself, and gets the reason as a new reference.
PB_API bool pb___RuntimeTryLoadModuleWithReason(PbString* moduleName, PbString** reason);

/// Stops at the first module that fails.
PB_API bool pbRuntimeTryLoadModulesVector(PbVector* moduleNames);
/// The names are separated by single spaces.
PB_API bool pbRuntimeTryLoadModules(PbString* moduleNames);
PB_API bool pbRuntimeTryLoadModulesCstr(const char* moduleNames, int64_t length);
PB_API bool pbRuntimeTryLoadModulesWcstr(const wchar_t* moduleNames, int64_t length);

/// Starts a module that the host holds itself. It must be compatible, and not loaded yet.
PB_API bool pbRuntimeTryRegisterModule(PbModule* module);

/// Halts all modules, then shuts them down, last first; the base library stays. It waits for each module's objects
/// to go, and aborts with the module's name when the unload time-out passes.
PB_API void pbRuntimeUnloadAllModules(void);

/// The loaded modules, dependencies before their dependents.
PB_API PB_NEW(PbVector) pbRuntimeModulesVector(void);
/// The loaded module of that name, or null.
PB_API PB_NEW(PbModule) pbRuntimeModule(PbString* moduleName);

/// `pbModuleSnapshotSorts` over all loaded modules; null while the object database is off.
PB_API PB_NEW(PbVector) pbRuntimeSnapshotSorts(void);
/// `pbModuleSnapshotObjects` over all loaded modules; null while the object database is off.
PB_API PB_NEW(PbVector) pbRuntimeSnapshotObjects(void);
