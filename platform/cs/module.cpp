#include <cs/cs_module.h>

#include <pb/cxx/module.hpp>

#include "components.hpp"

namespace {

/// Observers and backends use these as they are freed, so they stay until the last object has gone.
constexpr pb::Component tables[] = {
    PB_COMPONENT(cs___ModuleTable), PB_COMPONENT(cs___SortTable),          PB_COMPONENT(cs___ObjectTable),
    PB_COMPONENT(cs___UpdateTable), PB_COMPONENT(cs___ControlTerminateDb),
};

bool startup() {
    pb::startInOrder(tables);
    cs___ConditionBackendStartup();
    return true;
}

void shutdownWait() {
    pb::stopInReverse(tables);
}

}  // namespace

PB_DEFINE_MODULE("Configuration and Status", "0.0", "pb tr", "", .startup = startup,
                 .shutdown = cs___ConditionBackendShutdown, .shutdownWait = shutdownWait);
