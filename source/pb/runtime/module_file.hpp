#pragma once

#include <pb/pb_module.h>

namespace pb {

/// Either a module or the reason why there is none.
struct FoundModule {
    PbModule* module = nullptr;
    Ref<PbString> failure;
};

/// Takes a compatible module of that name from its file, which then stays open for the life of the process.
FoundModule openModuleFile(PbString* moduleName);

}  // namespace pb
