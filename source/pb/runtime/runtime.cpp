#include <pb/pb_runtime.h>

#include <pb/cxx/module.hpp>

#include "runtime/components.hpp"

PB_DEFINE_MODULE("Platform Independent System Base", "0.0", "", "");

namespace {

constinit int64_t runtimeFlags = 0;

}  // namespace

void pbRuntimeStartup(int64_t flags, int64_t optionalUnloadModuleTimeout, PbRuntimePrintFunc, const char* identifier,
                      const char* friendlyName, const char* version) {
    PB_ASSERT(optionalUnloadModuleTimeout >= -1);
    runtimeFlags = pbRuntimeFlagsNormalize(flags);
    pb___RuntimeComponentsStartup(identifier, friendlyName, version);
}

void pbRuntimeShutdown() {
    pb___RuntimeComponentsShutdown();
    runtimeFlags = 0;
}

int64_t pbRuntimeFlags() {
    return runtimeFlags;
}
