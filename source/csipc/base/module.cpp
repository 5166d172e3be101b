/*
 * Registers the module and its start, halt and shutdown hooks. The component table sets the order:
 * startup goes through it from the top and shutdown from the bottom, so moving an entry changes
 * both.
 */
#include <csipc/csipc_module.h>

#include <pb/cxx/module.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Component components[] = {
    PB_COMPONENT(csipc___Functions),
    PB_COMPONENT(csipc___ExecuteControl),
    PB_COMPONENT(csipc___StatusServer),
};

bool csipc___ModuleStartup() {
    pb::startInOrder(components);
    return true;
}

void csipc___ModuleShutdown() {
    pb::stopInReverse(components);
}

}  // namespace

PB_DEFINE_MODULE("IPC bindings for Configuration and Status", "3.0", "cs ipc pb tr", "",
                 .startup = csipc___ModuleStartup, .halt = csipc___StatusServerHalt,
                 .shutdown = csipc___ModuleShutdown);
