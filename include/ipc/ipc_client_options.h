/// Where an IPC client finds its server, and through which stacks; a copy-on-write value.
///
/// Each stack and the filter can be given as an object, which is never stored and holds over a name, or by its name in
/// the configuration database, which must pass `csObjectRecordNameOk`.
#pragma once

#include <in/in_stack.h>
#include <ins/ins_stack.h>
#include <ipc/ipc_transport.h>

typedef struct InFilter InFilter;
typedef struct InQosStack InQosStack;

PB_DECLARE_CLASS(IPC_API, IpcClientOptions, ipcClientOptions);

IPC_API PB_NEW(IpcClientOptions) ipcClientOptionsCreate(void);
IPC_API PB_NEW(IpcClientOptions) ipcClientOptionsCreateFrom(IpcClientOptions* source);

/// Each key is its field's name in lower camel case. Fields at their default are written only with `full`.
IPC_API PB_NEW(PbStore) ipcClientOptionsStore(IpcClientOptions* options, bool full);
/// Passes over what is missing or invalid.
IPC_API PB_NEW(IpcClientOptions) ipcClientOptionsRestore(PbStore* store);

/// TLS by default.
IPC_API int64_t ipcClientOptionsTransport(IpcClientOptions* options);
IPC_API bool ipcClientOptionsTransportDefault(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetTransport(IpcClientOptions** options, int64_t transport);
IPC_API void ipcClientOptionsSetTransportDefault(IpcClientOptions** options);

/// No session connects without it.
IPC_API PB_NEW(InStack) ipcClientOptionsInStack(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInStack(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInStack(IpcClientOptions** options, InStack* inStack);
IPC_API void ipcClientOptionsDelInStack(IpcClientOptions** options);

IPC_API PB_NEW(PbString) ipcClientOptionsInStackName(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInStackName(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInStackName(IpcClientOptions** options, PbString* inStackName);
IPC_API void ipcClientOptionsDelInStackName(IpcClientOptions** options);

/// Needed for TLS.
IPC_API PB_NEW(InsStack) ipcClientOptionsInsStack(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInsStack(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInsStack(IpcClientOptions** options, InsStack* insStack);
IPC_API void ipcClientOptionsDelInsStack(IpcClientOptions** options);

IPC_API PB_NEW(PbString) ipcClientOptionsInsStackName(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInsStackName(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInsStackName(IpcClientOptions** options, PbString* insStackName);
IPC_API void ipcClientOptionsDelInsStackName(IpcClientOptions** options);

IPC_API PB_NEW(InQosStack) ipcClientOptionsInQosStack(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInQosStack(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInQosStack(IpcClientOptions** options, InQosStack* inQosStack);
IPC_API void ipcClientOptionsDelInQosStack(IpcClientOptions** options);

IPC_API PB_NEW(PbString) ipcClientOptionsInQosStackName(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInQosStackName(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInQosStackName(IpcClientOptions** options, PbString* inQosStackName);
IPC_API void ipcClientOptionsDelInQosStackName(IpcClientOptions** options);

/// While a filter is named but does not exist, no session connects.
IPC_API PB_NEW(InFilter) ipcClientOptionsInFilter(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInFilter(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInFilter(IpcClientOptions** options, InFilter* inFilter);
IPC_API void ipcClientOptionsDelInFilter(IpcClientOptions** options);

IPC_API PB_NEW(PbString) ipcClientOptionsInFilterName(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasInFilterName(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetInFilterName(IpcClientOptions** options, PbString* inFilterName);
IPC_API void ipcClientOptionsDelInFilterName(IpcClientOptions** options);

/// A domain name or the text of an address. No session connects without it.
IPC_API PB_NEW(PbString) ipcClientOptionsHost(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasHost(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetHost(IpcClientOptions** options, PbString* host);
IPC_API void ipcClientOptionsDelHost(IpcClientOptions** options);

/// From 1 to 65535. The default follows the transport: 12100 for TLS, 12101 for TCP.
IPC_API int64_t ipcClientOptionsPort(IpcClientOptions* options);
IPC_API bool ipcClientOptionsPortDefault(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetPort(IpcClientOptions** options, int64_t port);
IPC_API void ipcClientOptionsSetPortDefault(IpcClientOptions** options);

/// The bytes of the largest frame that a session accepts, 40000000 by default. Once deleted it is -1, for no limit.
IPC_API int64_t ipcClientOptionsMaxFrameSize(IpcClientOptions* options);
IPC_API bool ipcClientOptionsHasMaxFrameSize(IpcClientOptions* options);
IPC_API bool ipcClientOptionsMaxFrameSizeDefault(IpcClientOptions* options);
IPC_API void ipcClientOptionsSetMaxFrameSize(IpcClientOptions** options, int64_t maxFrameSize);
IPC_API void ipcClientOptionsDelMaxFrameSize(IpcClientOptions** options);
IPC_API void ipcClientOptionsSetMaxFrameSizeDefault(IpcClientOptions** options);
