/// Listens on one port and serves the registered functions to whoever connects. Any thread may use it.
///
/// It follows the stacks and the filter that its options name, and stays down while one that it needs is missing; a
/// filter that is named is needed. Releasing the server ends all of its sessions.
#pragma once

#include <cs/cs_status.h>
#include <ipc/ipc_server_options.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(IPC_API, IpcServer, ipcServer);

/// The server starts out down. The anchor may be null.
IPC_API PB_NEW(IpcServer) ipcServerCreate(IpcServerOptions* options, TrAnchor* anchor);
IPC_API void ipcServerTraceCompleteAnchor(IpcServer* server, TrAnchor* anchor);

IPC_API PB_NEW(IpcServerOptions) ipcServerOptions(IpcServer* server);
/// Sessions that are open stay so, and keep the options that they were accepted with.
IPC_API void ipcServerSetOptions(IpcServer* server, IpcServerOptions* options);

/// Whether it listens. While it does not, it tries again every ten seconds.
IPC_API bool ipcServerUp(IpcServer* server);
/// The one item is "up".
IPC_API PB_NEW(CsStatus) ipcServerCsStatus(IpcServer* server);

/// Fires once, when options are set, the server goes up or down, or it is released.
IPC_API void ipcServerUpdateAddSignalable(IpcServer* server, PbSignalable* signalable);
IPC_API void ipcServerUpdateDelSignalable(IpcServer* server, PbSignalable* signalable);
