/*
 * Holds a request from its admission by the session until it is answered, and sees to it that one
 * answer goes out. createServerRequest wraps the message, the function that serves it reads it
 * through the accessors, and ipcServerRequestRespond answers it. If the request is freed first,
 * its destructor answers with an error. Both ways end in send, which also takes the request off
 * the session's counts.
 */
#include "server/server_request.hpp"

#include <pb/cxx/object.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>

#include "server/server_session.hpp"

// Payloads carry passwords, so the trace gets only their lengths.

struct IpcServerRequest : pb::Object<IpcServerRequest> {
    const tr::Stream trace;
    const Ref<IpcServerSession> session;
    const ipc::RequestMessage message;
    // Set before the answer is encoded and sent, so true means that an answer is claimed, not that
    // it has left.
    std::atomic<bool> responded = false;

    /// Counted out first, since a client that has the answer may send the next request at once.
    void send(const ipc::EncodedMessage& answer) const {
        // The same payload was measured on admission, so 300 bytes added to the counts there are
        // 300 taken off here.
        ipc::requestAnswered(session, pbBufferLength(message.payload));
        ipc::sendToClient(session, answer);
    }

    // Runs when the last reference goes, so nobody can still respond and reading the flag is
    // enough.
    ~IpcServerRequest() {
        if (!responded) {
            trace.text("[ipc___ServerRequestFreeFunc()] ipcServerRequestResponded(): false");
            send(ipc::encode(ipc::ErrorMessage{message.number}));
        }
    }
};
PB_DEFINE_CLASS(IpcServerRequest, ipcServerRequest, IPC_SERVER_REQUEST);

Ref<IpcServerRequest> ipc::createServerRequest(IpcServerSession* session, const RequestMessage& message,
                                               TrAnchor* anchor) {
    tr::Stream trace("IPC_SERVER_REQUEST", anchor);
    trStreamSetPayloadTypeCstr(trace, "PB_BUFFER", -1);
    trace.text("[ipc___ServerRequestCreate()] suppressTrace: %b", true);
    trace.text("[ipc___ServerRequestCreate()] function: %s", message.function);
    trace.message(TR_LEVEL_PAYLOAD, nullptr, "[ipc___ServerRequestCreate()] payload: %i bytes",
                  pbBufferLength(message.payload));
    return pb::make<IpcServerRequest>(std::move(trace), session, message);
}

void ipcServerRequestTraceCompleteAnchor(IpcServerRequest* request, TrAnchor* anchor) {
    PB_ASSERT(request);
    request->trace.complete(anchor);
}

PB_NEW(IpcServerSession) ipcServerRequestSession(IpcServerRequest* request) {
    PB_ASSERT(request);
    return request->session;
}

PB_NEW(PbString) ipcServerRequestFunction(IpcServerRequest* request) {
    PB_ASSERT(request);
    return request->message.function;
}

PB_NEW(PbBuffer) ipcServerRequestPayload(IpcServerRequest* request) {
    PB_ASSERT(request);
    return request->message.payload;
}

int64_t ipcServerRequestPayloadLength(IpcServerRequest* request) {
    PB_ASSERT(request);
    return pbBufferLength(request->message.payload);
}

bool ipcServerRequestResponded(IpcServerRequest* request) {
    PB_ASSERT(request);
    return request->responded;
}

void ipcServerRequestRespond(IpcServerRequest* request, bool success, PbBuffer* optionalPayload) {
    PB_ASSERT(request);
    // An error message carries the request's number and no payload, so a payload given with a
    // failure would be lost.
    PB_ASSERT(success || !optionalPayload);
    // If two threads respond at once, the exchange lets one see false and go on; the other sees
    // true and fails the assertion before it sends, so the session's counts fall once.
    const bool respondedBefore = request->responded.exchange(true);
    PB_ASSERT_AS(!respondedBefore, "!req->extResponded");

    request->trace.text("[ipc___ServerRequestRespond()] success: %b", success);
    request->trace.message(TR_LEVEL_PAYLOAD, nullptr, "[ipc___ServerRequestRespond()] payload: %i bytes",
                           optionalPayload ? pbBufferLength(optionalPayload) : 0);
    request->trace.text("[ipc___ServerRequestRespond()] suppressTrace: %b", false);
    if (success) {
        request->send(ipc::encode(ipc::ResponseMessage{request->message.number, optionalPayload}));
    } else {
        request->send(ipc::encode(ipc::ErrorMessage{request->message.number}));
    }
}
