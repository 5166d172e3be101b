/// The configuration with which an access probe has reached a server, as the IPC function "ipcAccessProbe" reports it;
/// a copy-on-write value.
#pragma once

#include <ipc/ipc_client_options.h>

PB_DECLARE_CLASS(IPC_API, IpcAccessProbeResult, ipcAccessProbeResult);

IPC_API PB_NEW(IpcAccessProbeResult) ipcAccessProbeResultCreate(void);
IPC_API PB_NEW(IpcAccessProbeResult) ipcAccessProbeResultCreateFrom(IpcAccessProbeResult* source);

/// Each key is its field's name in lower camel case. The store includes the client's private key.
IPC_API PB_NEW(PbStore) ipcAccessProbeResultStore(IpcAccessProbeResult* result);
IPC_API PB_NEW(IpcAccessProbeResult) ipcAccessProbeResultRestore(PbStore* store);

IPC_API PB_NEW(IpcClientOptions) ipcAccessProbeResultClientOptions(IpcAccessProbeResult* result);
IPC_API bool ipcAccessProbeResultHasClientOptions(IpcAccessProbeResult* result);
IPC_API void ipcAccessProbeResultSetClientOptions(IpcAccessProbeResult** result, IpcClientOptions* options);
IPC_API void ipcAccessProbeResultDelClientOptions(IpcAccessProbeResult** result);

IPC_API PB_NEW(InOptions) ipcAccessProbeResultInOptions(IpcAccessProbeResult* result);
IPC_API bool ipcAccessProbeResultHasInOptions(IpcAccessProbeResult* result);
IPC_API void ipcAccessProbeResultSetInOptions(IpcAccessProbeResult** result, InOptions* options);
IPC_API void ipcAccessProbeResultDelInOptions(IpcAccessProbeResult** result);

IPC_API PB_NEW(InsStackOptions) ipcAccessProbeResultInsStackOptions(IpcAccessProbeResult* result);
IPC_API bool ipcAccessProbeResultHasInsStackOptions(IpcAccessProbeResult* result);
IPC_API void ipcAccessProbeResultSetInsStackOptions(IpcAccessProbeResult** result, InsStackOptions* options);
IPC_API void ipcAccessProbeResultDelInsStackOptions(IpcAccessProbeResult** result);

IPC_API PB_NEW(CryX509StackOptions) ipcAccessProbeResultCryX509StackOptions(IpcAccessProbeResult* result);
IPC_API bool ipcAccessProbeResultHasCryX509StackOptions(IpcAccessProbeResult* result);
IPC_API void ipcAccessProbeResultSetCryX509StackOptions(IpcAccessProbeResult** result, CryX509StackOptions* options);
IPC_API void ipcAccessProbeResultDelCryX509StackOptions(IpcAccessProbeResult** result);
