/// An object that IPC clients can watch and steer. Any thread may use it.
///
/// Its owner tells a client the identifier, and the client opens a control session with "ipcControlStart". Using a
/// feature that it was not created with aborts.
#pragma once

#include <ipc/ipc_controllable_features.h>
#include <ipc/ipc_controllable_request.h>
#include <pb/pb_alertable.h>

PB_DECLARE_CLASS(IPC_API, IpcControllable, ipcControllable);

/// Publishes it until it is halted or released. The protocol name, which must pass `pbNameOk`, tells clients how to
/// talk to it. The backend is what the owner's IPC functions reach through a control server session. The anchor may
/// be null.
IPC_API PB_NEW(IpcControllable) ipcControllableCreate(PbString* protocolName, int64_t features, PbObj* backend,
                                                      TrAnchor* anchor);
/// The length -1 means up to the NUL.
IPC_API PB_NEW(IpcControllable) ipcControllableCreateCstr(const char* protocolName, int64_t length, int64_t features,
                                                          PbObj* backend, TrAnchor* anchor);
IPC_API PB_NEW(IpcControllable) ipcControllableCreateWcstr(const wchar_t* protocolName, int64_t length,
                                                           int64_t features, PbObj* backend, TrAnchor* anchor);
/// The protocol has the name of the sort.
IPC_API PB_NEW(IpcControllable) ipcControllableCreateSort(PbSort* sort, int64_t features, PbObj* backend,
                                                          TrAnchor* anchor);
IPC_API void ipcControllableTraceCompleteAnchor(IpcControllable* controllable, TrAnchor* anchor);

IPC_API PB_NEW(PbIdentifier) ipcControllableIdentifier(IpcControllable* controllable);
IPC_API PB_NEW(PbString) ipcControllableProtocolName(IpcControllable* controllable);
IPC_API int64_t ipcControllableFeatures(IpcControllable* controllable);

/// Fires once: when a session comes or goes, at a new state or an update, when it starts terminating, and at its end.
IPC_API void ipcControllableUpdateAddSignalable(IpcControllable* controllable, PbSignalable* signalable);
IPC_API void ipcControllableUpdateDelSignalable(IpcControllable* controllable, PbSignalable* signalable);

/// Ends it: it lets go of its backend and its sessions, and waiting requests fail. Clients can still read the state.
IPC_API void ipcControllableHalt(IpcControllable* controllable);
IPC_API bool ipcControllableEnd(IpcControllable* controllable);

/// The oldest first.
IPC_API PB_NEW(PbVector) ipcControllableSessions(IpcControllable* controllable);
/// Null when it has no such session.
IPC_API PB_NEW(IpcControllableSession) ipcControllableSession(IpcControllable* controllable, PbIdentifier* identifier);

/// Empty at first.
IPC_API PB_NEW(PbStore) ipcControllableState(IpcControllable* controllable);
/// Changes in quick succession may reach a client as one notification.
IPC_API void ipcControllableSetState(IpcControllable* controllable, PbStore* state);
IPC_API void ipcControllableSetUpdated(IpcControllable* controllable);

/// A client has asked it to terminate. What follows is up to the owner.
IPC_API bool ipcControllableIsTerminating(IpcControllable* controllable);

/// Takes the oldest request; null when there is none.
IPC_API PB_NEW(IpcControllableRequest) ipcControllableRequestReceive(IpcControllable* controllable);
/// Fires once, when there is a request to take.
IPC_API void ipcControllableRequestReceiveAddAlertable(IpcControllable* controllable, PbAlertable* alertable);
IPC_API void ipcControllableRequestReceiveDelAlertable(IpcControllable* controllable, PbAlertable* alertable);
