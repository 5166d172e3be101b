/// A server's settings; a copy-on-write value.
///
/// Each stack, and the filter, is given as an object or by its name in the configuration database. An object holds
/// over a name, and is never stored.
#pragma once

#include <ipc/ipc_transport.h>

typedef struct InFilter InFilter;
typedef struct InQosStack InQosStack;
typedef struct InStack InStack;
typedef struct InsStack InsStack;

PB_DECLARE_CLASS(IPC_API, IpcServerOptions, ipcServerOptions);

IPC_API PB_NEW(IpcServerOptions) ipcServerOptionsCreate(void);
IPC_API PB_NEW(IpcServerOptions) ipcServerOptionsCreateFrom(IpcServerOptions* source);

/// Each key is its field's name in lower camel case. Fields at their default are written only with `full`.
IPC_API PB_NEW(PbStore) ipcServerOptionsStore(IpcServerOptions* options, bool full);
/// Passes over what is missing or invalid.
IPC_API PB_NEW(IpcServerOptions) ipcServerOptionsRestore(PbStore* store);

/// What "ipcIdentifier" answers, so that a client can tell which server it has reached.
IPC_API PB_NEW(PbString) ipcServerOptionsIdentifier(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasIdentifier(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetIdentifier(IpcServerOptions** options, PbString* identifier);
IPC_API void ipcServerOptionsDelIdentifier(IpcServerOptions** options);
IPC_API void ipcServerOptionsSetIdentifierRandom(IpcServerOptions** options);

/// IPC_TRANSPORT_TLS by default.
IPC_API int64_t ipcServerOptionsTransport(IpcServerOptions* options);
IPC_API bool ipcServerOptionsTransportDefault(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetTransport(IpcServerOptions** options, int64_t transport);
IPC_API void ipcServerOptionsSetTransportDefault(IpcServerOptions** options);

/// The network stack on whose address the server listens.
IPC_API PB_NEW(InStack) ipcServerOptionsInStack(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInStack(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInStack(IpcServerOptions** options, InStack* stack);
IPC_API void ipcServerOptionsDelInStack(IpcServerOptions** options);
IPC_API PB_NEW(PbString) ipcServerOptionsInStackName(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInStackName(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInStackName(IpcServerOptions** options, PbString* name);
IPC_API void ipcServerOptionsDelInStackName(IpcServerOptions** options);

/// The TLS stack, which IPC_TRANSPORT_TLS needs.
IPC_API PB_NEW(InsStack) ipcServerOptionsInsStack(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInsStack(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInsStack(IpcServerOptions** options, InsStack* stack);
IPC_API void ipcServerOptionsDelInsStack(IpcServerOptions** options);
IPC_API PB_NEW(PbString) ipcServerOptionsInsStackName(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInsStackName(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInsStackName(IpcServerOptions** options, PbString* name);
IPC_API void ipcServerOptionsDelInsStackName(IpcServerOptions** options);

/// How connections are marked.
IPC_API PB_NEW(InQosStack) ipcServerOptionsInQosStack(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInQosStack(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInQosStack(IpcServerOptions** options, InQosStack* stack);
IPC_API void ipcServerOptionsDelInQosStack(IpcServerOptions** options);
IPC_API PB_NEW(PbString) ipcServerOptionsInQosStackName(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInQosStackName(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInQosStackName(IpcServerOptions** options, PbString* name);
IPC_API void ipcServerOptionsDelInQosStackName(IpcServerOptions** options);

/// Who may connect.
IPC_API PB_NEW(InFilter) ipcServerOptionsInFilter(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInFilter(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInFilter(IpcServerOptions** options, InFilter* filter);
IPC_API void ipcServerOptionsDelInFilter(IpcServerOptions** options);
IPC_API PB_NEW(PbString) ipcServerOptionsInFilterName(IpcServerOptions* options);
IPC_API bool ipcServerOptionsHasInFilterName(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetInFilterName(IpcServerOptions** options, PbString* name);
IPC_API void ipcServerOptionsDelInFilterName(IpcServerOptions** options);

/// By default 12100 for TLS and 12101 for TCP.
IPC_API int64_t ipcServerOptionsPort(IpcServerOptions* options);
IPC_API bool ipcServerOptionsPortDefault(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetPort(IpcServerOptions** options, int64_t port);
IPC_API void ipcServerOptionsSetPortDefault(IpcServerOptions** options);

/// The largest frame that is accepted, in bytes; 40000000 by default. Once deleted it is -1, and there is no limit.
IPC_API int64_t ipcServerOptionsMaxFrameSize(IpcServerOptions* options);
IPC_API bool ipcServerOptionsMaxFrameSizeDefault(IpcServerOptions* options);
IPC_API void ipcServerOptionsSetMaxFrameSize(IpcServerOptions** options, int64_t maxFrameSize);
IPC_API void ipcServerOptionsSetMaxFrameSizeDefault(IpcServerOptions** options);
IPC_API bool ipcServerOptionsHasMaxFrameSize(IpcServerOptions* options);
IPC_API void ipcServerOptionsDelMaxFrameSize(IpcServerOptions** options);
