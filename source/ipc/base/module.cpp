#include <ipc/ipc_module.h>

#include <pb/pb_tool_switch.h>
#include <pb/cxx/module.hpp>

#include "base/components.hpp"

namespace {

/// What the module's objects use. Workers may still be running or freeing those after the shut-down, so these stay
/// until the loader has seen the last object go.
constexpr pb::Component storage[] = {
    PB_COMPONENT(ipc___Transport),
    PB_COMPONENT(ipc___FrameRoom),
    PB_COMPONENT(ipc___ServerSession),
    PB_COMPONENT(ipc___FunctionTable),
    PB_COMPONENT(ipc___ExecuteTable),
    PB_COMPONENT(ipc___ControllableFeatures),
    PB_COMPONENT(ipc___ControllableTable),
    PB_COMPONENT(ipc___ControlNotifyFlags),
    PB_COMPONENT(ipc___ControlServerSession),
};

/// What keeps objects of the module alive, and so goes at the shut-down.
constexpr pb::Component registrations[] = {
    PB_COMPONENT(ipc___Functions),        PB_COMPONENT(ipc___ServerCs),         PB_COMPONENT(ipc___ClientCs),
    PB_COMPONENT(ipc___ControlFunctions), PB_COMPONENT(ipc___Csupdate20220401), PB_COMPONENT(ipc___AccessProbeIpc),
};

bool ipc___ModuleStartup() {
    pb::startInOrder(storage);
    pb::startInOrder(registrations);
    return true;
}

void ipc___ModuleHalt() {
    ipc___ControllableTableHalt();
    ipc___ServerSessionHalt();
}

void ipc___ModuleShutdown() {
    pb::stopInReverse(registrations);
}

void ipc___ModuleShutdownWait() {
    pb::stopInReverse(storage);
}

bool ipc___ModulePersonality(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    Ref tools = pbToolSwitchCreate();
    pbToolSwitchSetToolCstr(tools.slot(), "initialize", -1, ipc___AccessToolInitialize);
    pbToolSwitchSetToolCstr(tools.slot(), "execute", -1, ipc___ExecuteTool);
    return pbToolSwitchRunTool(tools, argv, out, abortSignal);
}

}  // namespace

PB_DEFINE_MODULE("Inter-process Communication", "5.0", "cry cs in ins pb tr", "vxa_admin csipc dbg main res trio",
                 .startup = ipc___ModuleStartup, .halt = ipc___ModuleHalt, .shutdown = ipc___ModuleShutdown,
                 .shutdownWait = ipc___ModuleShutdownWait, .personality = ipc___ModulePersonality);
