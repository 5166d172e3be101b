/// One call of a server's function. It ends exactly once: with a response, with the server's error, which gives no
/// reason, or by the failure of its session. Any thread may use it.
#pragma once

#include <ipc/ipc_client_session.h>

PB_DECLARE_CLASS(IPC_API, IpcClientRequest, ipcClientRequest);

/// Sends the request, as soon as the session is active; on a failed session it has ended when this returns. It does not
/// hold the session. The function's name is in camel case. The payload, of whole bytes, and the anchor may be null.
IPC_API PB_NEW(IpcClientRequest) ipcClientRequestCreate(IpcClientSession* session, PbString* function,
                                                        PbBuffer* optionalPayload, TrAnchor* anchor);
/// The length -1 means up to the NUL.
IPC_API PB_NEW(IpcClientRequest) ipcClientRequestCreateCstr(IpcClientSession* session, const char* function,
                                                            int64_t length, PbBuffer* optionalPayload,
                                                            TrAnchor* anchor);
IPC_API PB_NEW(IpcClientRequest) ipcClientRequestCreateWcstr(IpcClientSession* session, const wchar_t* function,
                                                             int64_t length, PbBuffer* optionalPayload,
                                                             TrAnchor* anchor);
IPC_API void ipcClientRequestTraceCompleteAnchor(IpcClientRequest* request, TrAnchor* anchor);

IPC_API PB_NEW(PbString) ipcClientRequestFunction(IpcClientRequest* request);
/// Empty if none was given.
IPC_API PB_NEW(PbBuffer) ipcClientRequestPayload(IpcClientRequest* request);
IPC_API int64_t ipcClientRequestPayloadLength(IpcClientRequest* request);

/// With a response or with an error.
IPC_API bool ipcClientRequestEnd(IpcClientRequest* request);
IPC_API void ipcClientRequestEndAddSignalable(IpcClientRequest* request, PbSignalable* signalable);
IPC_API void ipcClientRequestEndDelSignalable(IpcClientRequest* request, PbSignalable* signalable);

IPC_API bool ipcClientRequestError(IpcClientRequest* request);
IPC_API void ipcClientRequestErrorAddSignalable(IpcClientRequest* request, PbSignalable* signalable);
IPC_API void ipcClientRequestErrorDelSignalable(IpcClientRequest* request, PbSignalable* signalable);

/// Null before the end and after an error, when the length is -1.
IPC_API PB_NEW(PbBuffer) ipcClientRequestResponsePayload(IpcClientRequest* request);
IPC_API int64_t ipcClientRequestResponsePayloadLength(IpcClientRequest* request);

/// Blocks the thread, which must not be a worker, until the request ends or the abort signal, which may be null, is
/// asserted.
IPC_API void ipc___ClientRequestEndWait(IpcClientRequest* request, PbSignal* abortSignal);
