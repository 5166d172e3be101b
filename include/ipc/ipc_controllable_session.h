/// One client's control session, as the owner of the controllable sees it. Any thread may use it.
#pragma once

#include <ipc/ipc_server_session.h>

PB_DECLARE_CLASS(IPC_API, IpcControllableSession, ipcControllableSession);

/// The client has chosen it.
IPC_API PB_NEW(PbIdentifier) ipcControllableSessionIdentifier(IpcControllableSession* session);
IPC_API PB_NEW(IpcServerSession) ipcControllableSessionServerSession(IpcControllableSession* session);

/// The client has stopped the session, or its connection has ended.
IPC_API bool ipcControllableSessionEnd(IpcControllableSession* session);
IPC_API void ipcControllableSessionEndAddSignalable(IpcControllableSession* session, PbSignalable* signalable);
IPC_API void ipcControllableSessionEndDelSignalable(IpcControllableSession* session, PbSignalable* signalable);

/// What the owner keeps for one session, under keys of its own; null for a key that is not set. The values go at the
/// end, even while something still holds the session, and a value set after it is not kept.
IPC_API PB_NEW(PbObj) ipcControllableSessionKey(IpcControllableSession* session, PbObj* key);
IPC_API bool ipcControllableSessionHasKey(IpcControllableSession* session, PbObj* key);
IPC_API void ipcControllableSessionSetKey(IpcControllableSession* session, PbObj* key, PbObj* value);
IPC_API void ipcControllableSessionDelKey(IpcControllableSession* session, PbObj* key);
