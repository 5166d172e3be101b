#include "runtime/module_file.hpp"

#include <pb/pb_path.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_runtime_version.h>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <dlfcn.h>

#include "runtime/runtime_print.hpp"

namespace pb {
namespace {

/// The diagnostic names the call that failed, for a developer; the reason is for a host's user.
FoundModule refuse(std::string_view diagnostic, std::string_view reason) {
    if (pbRuntimeFlags() & PB_RUNTIME_FLAG_MODULE_DEBUG) {
        print("[pb___RuntimePlatformLoadModule()] %s", string(diagnostic));
    }
    return {.failure = string(reason)};
}

FoundModule refuseForLinker(const std::string& call) {
    const char* error = dlerror();
    const std::string reason = error ? error : "null";
    return refuse(call + ": null, dlerror(): " + reason, reason);
}

/// The empty path leaves the search to the dynamic linker.
Ref<PbPath> moduleDirectory() {
    if (pbRuntimeFlags() & PB_RUNTIME_FLAG_IMPLICIT_MODULE_PATH) {
        return pbPathCreate();
    }
    return pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_PRODUCT_BIN);
}

}  // namespace

FoundModule openModuleFile(PbString* moduleName) {
    Ref path = moduleDirectory();
    if (!path) {
        return refuse("PB_RUNTIME_PATH_PRODUCT_BIN: null", "there is no module directory");
    }
    pbPathAppendComponentFilename(path.slot(), format("lib%~s-%s.so", pbRuntimeVersionProductName(), moduleName));
    const Ref encoded = pbPathUnixTryEncode(path);
    if (!encoded) {
        return refuse("pbPathUnixTryEncode(): null", "the module directory is not a valid path");
    }
    const std::string file = utf8(encoded);

    void* library = dlopen(file.c_str(), RTLD_NOW);
    if (!library) {
        return refuseForLinker("dlopen()");
    }
    ScopeExit closeLibrary([&] { dlclose(library); });

    const std::string symbol = utf8(format("%s___module", moduleName));
    auto* module = static_cast<PbModule*>(dlsym(library, symbol.c_str()));
    if (!module) {
        return refuseForLinker("dlsym()");
    }
    if (!pb___ModuleCheckCompatibility(module)) {
        return refuse("pb___ModuleCheckCompatibility(): false", file + ": not a module of this build");
    }
    if (!pbStringEqualsCstr(moduleName, module->moduleRecord->name, -1)) {
        return refuse("module name invalid", file + ": holds the module " + module->moduleRecord->name);
    }
    closeLibrary.dismiss();
    return {.module = module};
}

}  // namespace pb
