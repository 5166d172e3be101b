/// A named request to a controllable. It is answered once, from any thread; released unanswered, it answers failure.
#pragma once

#include <ipc/ipc_controllable_session.h>

PB_DECLARE_CLASS(IPC_API, IpcControllableRequest, ipcControllableRequest);

IPC_API PB_NEW(IpcControllableSession) ipcControllableRequestSession(IpcControllableRequest* request);
/// The request's name.
IPC_API PB_NEW(PbString) ipcControllableRequestFunction(IpcControllableRequest* request);
/// Empty when the client sent none.
IPC_API PB_NEW(PbBuffer) ipcControllableRequestPayload(IpcControllableRequest* request);
IPC_API int64_t ipcControllableRequestPayloadLength(IpcControllableRequest* request);

IPC_API bool ipcControllableRequestResponded(IpcControllableRequest* request);
/// Only a success may carry a payload, which must be whole bytes. A second answer aborts.
IPC_API void ipcControllableRequestRespond(IpcControllableRequest* request, bool success, PbBuffer* optionalPayload);
