/// One incoming call. It is answered once, at any time and from any thread; released unanswered, it answers failure.
#pragma once

#include <ipc/ipc_server_session.h>

PB_DECLARE_CLASS(IPC_API, IpcServerRequest, ipcServerRequest);

IPC_API void ipcServerRequestTraceCompleteAnchor(IpcServerRequest* request, TrAnchor* anchor);
IPC_API PB_NEW(IpcServerSession) ipcServerRequestSession(IpcServerRequest* request);
IPC_API PB_NEW(PbString) ipcServerRequestFunction(IpcServerRequest* request);
/// Empty when the client sent none.
IPC_API PB_NEW(PbBuffer) ipcServerRequestPayload(IpcServerRequest* request);
IPC_API int64_t ipcServerRequestPayloadLength(IpcServerRequest* request);

IPC_API bool ipcServerRequestResponded(IpcServerRequest* request);
/// Only a success may carry a payload, which must be whole bytes. A second answer aborts.
IPC_API void ipcServerRequestRespond(IpcServerRequest* request, bool success, PbBuffer* optionalPayload);
