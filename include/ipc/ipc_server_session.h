/// One connection that a server has accepted. Any thread may use it.
///
/// Its requests are handed to their functions one after another, on a worker. The session lives on by itself until the
/// peer closes the connection or sends something malformed, or the server or the module is halted.
#pragma once

#include <ipc/ipc_server_options.h>
#include <pb/pb_identifier.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(IPC_API, IpcServerSession, ipcServerSession);

IPC_API void ipcServerSessionTraceCompleteAnchor(IpcServerSession* session, TrAnchor* anchor);
/// The server's options as they were when it accepted the connection.
IPC_API PB_NEW(IpcServerOptions) ipcServerSessionOptions(IpcServerSession* session);

/// The connection is closed, and whatever is sent from now on is dropped.
IPC_API bool ipcServerSessionEnd(IpcServerSession* session);
IPC_API void ipcServerSessionEndAddSignalable(IpcServerSession* session, PbSignalable* signalable);
IPC_API void ipcServerSessionEndDelSignalable(IpcServerSession* session, PbSignalable* signalable);

/// The session has ended, and not by an orderly close of the peer's.
IPC_API bool ipcServerSessionError(IpcServerSession* session);
IPC_API void ipcServerSessionErrorAddSignalable(IpcServerSession* session, PbSignalable* signalable);
IPC_API void ipcServerSessionErrorDelSignalable(IpcServerSession* session, PbSignalable* signalable);

/// What functions keep for one connection, under keys of their own; null for a key that is not set. The values go at
/// the end, even while a request still holds the session, and a value set after it is not kept.
IPC_API PB_NEW(PbObj) ipcServerSessionKey(IpcServerSession* session, PbObj* key);
IPC_API bool ipcServerSessionHasKey(IpcServerSession* session, PbObj* key);
IPC_API void ipcServerSessionSetKey(IpcServerSession* session, PbObj* key, PbObj* value);
IPC_API void ipcServerSessionDelKey(IpcServerSession* session, PbObj* key);

/// Notifications and answers go out in the order of the calls. The payload may be null, and must be whole bytes.
IPC_API void ipcServerSessionSendNotify(IpcServerSession* session, PbIdentifier* channel, PbBuffer* optionalPayload);

/// Whether the peer leaves so much unread that notifications which bring it up to date should wait. If so, the
/// signalable is asserted once it has read much of that, or the session has ended. A sender that waits keeps only
/// the fact that there is news, and then sends what holds at that time, so that what it holds stays bounded however
/// often its subject changes.
IPC_API bool ipc___ServerSessionCongested(IpcServerSession* session, PbSignalable* signalable);
