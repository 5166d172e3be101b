/// One connection to an IPC server, which carries client requests and notifications. Any thread may use it.
///
/// It connects once, and has no time-outs of its own; after a failure it takes a new session to try again. Releasing it
/// closes the connection without ending the open requests, so keep it for as long as one is awaited.
#pragma once

#include <ipc/ipc_client.h>
#include <pb/pb_signal.h>

PB_DECLARE_CLASS(IPC_API, IpcClientSession, ipcClientSession);

/// Starts to connect, with the client's configuration as it is now. The anchor may be null.
IPC_API PB_NEW(IpcClientSession) ipcClientSessionCreate(IpcClient* client, TrAnchor* anchor);
IPC_API void ipcClientSessionTraceCompleteAnchor(IpcClientSession* session, TrAnchor* anchor);

IPC_API PB_NEW(IpcClient) ipcClientSessionClient(IpcClientSession* session);
IPC_API PB_NEW(IpcClientOptions) ipcClientSessionOptions(IpcClientSession* session);

/// The connection has been established. This stays true after a failure. Over TLS, a server may yet refuse the client's
/// certificate, which only fails the session afterwards.
IPC_API bool ipcClientSessionActive(IpcClientSession* session);
IPC_API void ipcClientSessionActiveAddSignalable(IpcClientSession* session, PbSignalable* signalable);
IPC_API void ipcClientSessionActiveDelSignalable(IpcClientSession* session, PbSignalable* signalable);

/// The connection could not be made or has ended, or the server broke the protocol. All requests then fail.
IPC_API bool ipcClientSessionError(IpcClientSession* session);
IPC_API void ipcClientSessionErrorAddSignalable(IpcClientSession* session, PbSignalable* signalable);
IPC_API void ipcClientSessionErrorDelSignalable(IpcClientSession* session, PbSignalable* signalable);

/// Blocks the thread, which must not be a worker, until the session is active or has failed, or until the abort signal,
/// which may be null, is asserted.
IPC_API void ipc___ClientSessionActiveWait(IpcClientSession* session, PbSignal* abortSignal);
