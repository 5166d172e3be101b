#include <pb/pb_runtime.h>

#include <pb/cxx/module.hpp>

#include <atomic>

#include "runtime/components.hpp"
#include "runtime/leak_report.hpp"
#include "runtime/runtime_modules.hpp"
#include "runtime/runtime_print.hpp"

PB_DEFINE_MODULE("Platform Independent System Base", "0.0", "", "");

namespace {

constexpr int64_t defaultUnloadTimeoutMs = 60000;

constinit int64_t runtimeFlags = 0;

/// Only once the components have stopped is it known what has leaked, and the report needs them again.
void reportLeaks() {
    const int64_t flags = std::exchange(runtimeFlags, PB_RUNTIME_FLAG_MINIMAL);
    pb___RuntimeComponentsStartup(nullptr, nullptr, nullptr);
    pb::printSnapshotHeader();
    pb::printFinalLeaks(flags);
    pb___RuntimeComponentsShutdown();
}

}  // namespace

void pbRuntimeStartup(int64_t flags, int64_t optionalUnloadModuleTimeout, PbRuntimePrintFunc print,
                      const char* identifier, const char* friendlyName, const char* version) {
    PB_ASSERT(optionalUnloadModuleTimeout >= -1);
    runtimeFlags = pbRuntimeFlagsNormalize(flags);
    pb::setPrintFunc(print);
    pb___RuntimeComponentsStartup(identifier, friendlyName, version);
    pb::startLoader(optionalUnloadModuleTimeout == -1 ? defaultUnloadTimeoutMs : optionalUnloadModuleTimeout);
}

void pbRuntimeShutdown() {
    pb::stopLoader();
    pb___RuntimeComponentsShutdown();
    if (runtimeFlags & pb::snapshotFlags && std::atomic_ref(pb___module.sorts) != 0) {
        reportLeaks();
    }
    pb::setPrintFunc(nullptr);
    runtimeFlags = 0;
}

int64_t pbRuntimeFlags() {
    return runtimeFlags;
}
