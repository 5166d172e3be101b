/*
 * Represents one call to the server, from its creation until its answer or failure. Creating a
 * request checks and keeps the function and payload, then hands the request to the session, which
 * sends it and later ends it through ipc___ClientRequestSetEnd(). The outcome holds the end and
 * error signals that callers poll or wait on. The response is stored before the end is signalled,
 * and the getters look at the end first, which is what lets them read it without a lock.
 */
#include <ipc/ipc_client_request.h>

#include <pb/pb_buffer.h>
#include <pb/pb_name.h>
#include <pb/pb_process.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/wait.hpp>
#include <tr/cxx/stream.hpp>

#include "base/outcome.hpp"
#include "client/client_session.hpp"

struct IpcClientRequest : pb::Object<IpcClientRequest> {
    const tr::Stream trace;
    const Ref<PbString> function;
    const Ref<PbBuffer> payload;
    const ipc::Outcome outcome{};
    /// Written once before the end and read only after it, so it needs no lock.
    Ref<PbBuffer> response{};
};
PB_DEFINE_CLASS(IpcClientRequest, ipcClientRequest, IPC_CLIENT_REQUEST);

namespace {

/// Payloads carry passwords, so a trace gets only their size.
void traceCreation(const IpcClientRequest& request) {
    trStreamSetPayloadTypeCstr(request.trace, "PB_BUFFER", -1);
    request.trace.text("[ipcClientRequestCreate()] suppressTrace: %b", true);
    request.trace.text("[ipcClientRequestCreate()] function: %s", request.function);
    request.trace.message(TR_LEVEL_PAYLOAD, nullptr, "[ipcClientRequestCreate()] payload: %i bytes",
                          pbBufferLength(request.payload));
}

}  // namespace

PB_NEW(IpcClientRequest) ipcClientRequestCreate(IpcClientSession* session, PbString* function,
                                                PbBuffer* optionalPayload, TrAnchor* anchor) {
    // The name is checked before anything is made or sent, so a wrong one never reaches the
    // session.
    PB_ASSERT_AS(pbNameCamelCaseOk(function, true), "pbNameCamelCaseOk( function, true )");
    PB_ASSERT_AS(!optionalPayload || pbBufferBitIsAligned(optionalPayload),
                 "!optionalPayload || pbBufferBitIsAligned( optionalPayload )");
    // An absent payload becomes an empty buffer. The payload is thus never null, and its length is
    // 0 rather than a special value.
    Ref request = pb::make<IpcClientRequest>(tr::Stream("IPC_CLIENT_REQUEST", anchor), function,
                                             optionalPayload ? Ref(optionalPayload) : Ref(pbBufferCreate()));
    // The trace lines are only put together while something records them.
    if (tr::recording()) {
        traceCreation(*request);
    }
    // The request may already have ended when this returns: a failed session ends it within the
    // call, and the session's process may end it from another thread.
    ipc___ClientSessionSend(session, request);
    return request;
}

PB_NEW(IpcClientRequest) ipcClientRequestCreateCstr(IpcClientSession* session, const char* function, int64_t length,
                                                    PbBuffer* optionalPayload, TrAnchor* anchor) {
    // The temporary string lasts until the whole call has returned, and the request holds its own
    // reference.
    return ipcClientRequestCreate(session, Ref(pbStringCreateFromCstr(function, length)), optionalPayload, anchor);
}

PB_NEW(IpcClientRequest) ipcClientRequestCreateWcstr(IpcClientSession* session, const wchar_t* function, int64_t length,
                                                     PbBuffer* optionalPayload, TrAnchor* anchor) {
    return ipcClientRequestCreate(session, Ref(pbStringCreateFromWcstr(function, length)), optionalPayload, anchor);
}

// The session calls this without holding its monitor. The request must not have ended before,
// since a second end could replace a response that a caller is already reading.
void ipc___ClientRequestSetEnd(IpcClientRequest* request, bool success, PbBuffer* optionalPayload) {
    PB_ASSERT(success || !optionalPayload);
    PB_ASSERT_AS(!request->outcome.ended(), "!pbSignalAsserted( req->extEndSignal )");
    if (success) {
        request->trace.text("[ipc___ClientRequestSetEnd()] success: true");
        request->trace.message(TR_LEVEL_PAYLOAD, nullptr, "[ipc___ClientRequestSetEnd()] payload: %i bytes",
                               pbBufferLength(optionalPayload));
        // Must come before finish(): once the end is signalled, other threads read the response
        // without a lock.
        request->response = optionalPayload;
    } else {
        request->trace.failure("[ipc___ClientRequestSetEnd()] success: false");
    }
    // The outcome takes whether the request failed, hence the negation.
    request->outcome.finish(!success);
}

void ipcClientRequestTraceCompleteAnchor(IpcClientRequest* request, TrAnchor* anchor) {
    PB_ASSERT(request);
    request->trace.complete(anchor);
}

PB_NEW(PbString) ipcClientRequestFunction(IpcClientRequest* request) {
    PB_ASSERT(request);
    return request->function;
}

PB_NEW(PbBuffer) ipcClientRequestPayload(IpcClientRequest* request) {
    PB_ASSERT(request);
    return request->payload;
}

int64_t ipcClientRequestPayloadLength(IpcClientRequest* request) {
    PB_ASSERT(request);
    return pbBufferLength(request->payload);
}

bool ipcClientRequestEnd(IpcClientRequest* request) {
    PB_ASSERT(request);
    return request->outcome.ended();
}

void ipcClientRequestEndAddSignalable(IpcClientRequest* request, PbSignalable* signalable) {
    PB_ASSERT(request);
    pbSignalAddSignalable(request->outcome.end, signalable);
}

void ipcClientRequestEndDelSignalable(IpcClientRequest* request, PbSignalable* signalable) {
    PB_ASSERT(request);
    pbSignalDelSignalable(request->outcome.end, signalable);
}

// False can also mean that the request is still open, so only together with ipcClientRequestEnd()
// does it tell of a success.
bool ipcClientRequestError(IpcClientRequest* request) {
    PB_ASSERT(request);
    return request->outcome.failed();
}

void ipcClientRequestErrorAddSignalable(IpcClientRequest* request, PbSignalable* signalable) {
    PB_ASSERT(request);
    pbSignalAddSignalable(request->outcome.error, signalable);
}

void ipcClientRequestErrorDelSignalable(IpcClientRequest* request, PbSignalable* signalable) {
    PB_ASSERT(request);
    pbSignalDelSignalable(request->outcome.error, signalable);
}

PB_NEW(PbBuffer) ipcClientRequestResponsePayload(IpcClientRequest* request) {
    // Null before the end, and also after a failure, because only a success stores a response. The
    // end has to be tested before the field is touched, as the session may be writing it until
    // then.
    return ipcClientRequestEnd(request) ? request->response : nullptr;
}

int64_t ipcClientRequestResponsePayloadLength(IpcClientRequest* request) {
    const Ref response = ipcClientRequestResponsePayload(request);
    // Tells an empty answer from none: a response of 0 bytes gives 0, while an open or failed
    // request gives -1.
    return response ? pbBufferLength(response) : -1;
}

void ipc___ClientRequestEndWait(IpcClientRequest* request, PbSignal* abortSignal) {
    PB_ASSERT(request);
    // This blocks the calling thread, so it must not be called from within a process.
    PB_ASSERT_AS(!pb___ProcessInProcess(), "!pb___ProcessInProcess()");
    if (abortSignal) {
        // The abort signal only stops the waiting. The request stays open and may still end later,
        // so the caller has to ask ipcClientRequestEnd() which of the two happened.
        pb::waitForAny({request->outcome.end, abortSignal});
    } else {
        pbSignalWait(request->outcome.end);
    }
}
