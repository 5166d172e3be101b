/// The IPC library's components and tools. module.cpp has the order in which the components start and stop.
#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(ipc___AccessProbeIpc);
PB_DECLARE_COMPONENT(ipc___ClientCs);
PB_DECLARE_COMPONENT(ipc___ControlFunctions);
PB_DECLARE_COMPONENT(ipc___ControlNotifyFlags);
PB_DECLARE_COMPONENT(ipc___ControlServerSession);
PB_DECLARE_COMPONENT(ipc___ControllableFeatures);
PB_DECLARE_COMPONENT(ipc___ControllableTable);
PB_DECLARE_COMPONENT(ipc___Csupdate20220401);
PB_DECLARE_COMPONENT(ipc___ExecuteTable);
PB_DECLARE_COMPONENT(ipc___FrameRoom);
PB_DECLARE_COMPONENT(ipc___FunctionTable);
PB_DECLARE_COMPONENT(ipc___Functions);
PB_DECLARE_COMPONENT(ipc___ServerCs);
PB_DECLARE_COMPONENT(ipc___ServerSession);
PB_DECLARE_COMPONENT(ipc___Transport);

/// From now on, no client finds a controllable.
void ipc___ControllableTableHalt();
/// Ends every server session, and refuses new ones.
void ipc___ServerSessionHalt();

bool ipc___AccessToolInitialize(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);
bool ipc___ExecuteTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);
