/// How to reach one IPC server: options, and the stacks and the filter that they resolve to. It is an object of the
/// configuration database, and has no connection; client sessions are opened on it. Any thread may use it.
#pragma once

#include <ipc/ipc_client_options.h>

PB_DECLARE_CLASS(IPC_API, IpcClient, ipcClient);

/// The options are in effect when this returns. The anchor may be null.
IPC_API PB_NEW(IpcClient) ipcClientCreate(IpcClientOptions* options, TrAnchor* anchor);
IPC_API void ipcClientTraceCompleteAnchor(IpcClient* client, TrAnchor* anchor);

/// The options last set. They take effect a moment later, and only for sessions that are created after that.
IPC_API PB_NEW(IpcClientOptions) ipcClientOptions(IpcClient* client);
IPC_API void ipcClientSetOptions(IpcClient* client, IpcClientOptions* options);

/// Fires once, when other options have taken effect, or a stack or the filter has come, gone or been replaced.
IPC_API void ipcClientUpdateAddSignalable(IpcClient* client, PbSignalable* signalable);
IPC_API void ipcClientUpdateDelSignalable(IpcClient* client, PbSignalable* signalable);

/// What is in effect, at one moment. Each result may be null; otherwise the caller's reference is replaced.
IPC_API void ipc___ClientConfiguration(IpcClient* client, IpcClientOptions** options, InStack** inStack,
                                       InsStack** insStack, InQosStack** inQosStack, InFilter** inFilter);
