#include "server/server_session.hpp"

#include <pb/cxx/allowance.hpp>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>

#include "base/components.hpp"
#include "base/key_store.hpp"
#include "base/outcome.hpp"
#include "function/function.hpp"
#include "server/server_request.hpp"

namespace {

constinit pb::Global<PbSignal> moduleHalted;

/// What one session may have started and not yet answered, as with the concurrent streams of HTTP/2. Each holds its
/// payload, and some wait for long, so a client could otherwise make the server hold without end. Past either bound a
/// request is answered with an error at once; one alone is always taken.
constexpr int64_t maxOutstandingRequests = 100;
constexpr int64_t maxOutstandingBytes = 16 * 1024 * 1024;

/// The same of all sessions together, so that many clients cannot make the server hold what one may not: about 11 MB
/// of requests, and their payloads, four sessions at their bound. A session's first request passes the count, so that
/// each client is served; a payload never passes its bound, which one that is empty thus always fits.
constexpr int64_t maxHeldRequests = 10'000;
constexpr int64_t maxHeldBytes = 64 * 1024 * 1024;

constinit pb::Allowance heldRequests{maxHeldRequests};
constinit pb::Allowance heldBytes{maxHeldBytes};

}  // namespace

void ipc___ServerSessionStartup() {
    moduleHalted = pbSignalCreate();
}

void ipc___ServerSessionHalt() {
    pbSignalAssert(moduleHalted);
}

void ipc___ServerSessionShutdown() {
    moduleHalted = nullptr;
}

/// Nobody owns a running session: its process holds it until it ends.
struct IpcServerSession : pb::Object<IpcServerSession> {
    IpcServerSession(tr::Stream stream, IpcTransportChannel* channel, IpcServerOptions* serverOptions,
                     PbSignal* serverHalted)
        : trace(std::move(stream)), options(serverOptions), serverHalted_(serverHalted), transport_(channel) {}

    void start();
    void send(const ipc::EncodedMessage& message);
    bool congested(PbSignalable* signalable);
    /// From any thread, once for each request that the session has admitted.
    void answered(int64_t payloadLength) {
        outstandingRequests_ -= 1;
        outstandingBytes_ -= payloadLength;
        heldRequests.giveBack(1);
        heldBytes.giveBack(payloadLength);
    }

    const tr::Stream trace;
    const Ref<IpcServerOptions> options;
    const ipc::Outcome outcome;
    ipc::KeyStore keys;

private:
    void run();
    bool halted() const { return pbSignalAsserted(moduleHalted) || pbSignalAsserted(serverHalted_); }
    bool serveRequests();
    bool dispatch(PbBuffer* message);
    bool admit(const ipc::RequestMessage& call, bool relieves);
    const char* reserve(int64_t payloadLength);
    void setServing(bool serving);
    void fail(const char* text);
    void finish(bool failed);

    const Ref<PbSignal> serverHalted_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
    std::atomic<int64_t> outstandingRequests_ = 0;
    std::atomic<int64_t> outstandingBytes_ = 0;  ///< Of their payloads.

    pb::Lock lock_;
    Ref<IpcTransportChannel> transport_;  ///< Null after the end. Only the process changes it.
    bool serving_ = false;                ///< The process will write what is queued without being asked.
};
PB_DEFINE_CLASS(IpcServerSession, ipcServerSession, IPC_SERVER_SESSION);

void IpcServerSession::start() {
    ipcTransportChannelTraceCompleteAnchor(transport_, trace.anchor());
    process_ = pb::process<&IpcServerSession::run>(this, "ipc___ServerSessionProcessFunc");
    signalable_ = pbSignalableCreateWithProcess(process_);
    alertable_ = pbAlertableCreateWithProcess(process_);

    // Any of these may start the first run, which must not end the session before all are registered.
    const pb::LockGuard guard(&lock_);
    pbSignalAddSignalable(moduleHalted, signalable_);
    pbSignalAddSignalable(serverHalted_, signalable_);
    ipcTransportChannelEndAddSignalable(transport_, signalable_);
    ipcTransportChannelActiveAddSignalable(transport_, signalable_);
}

void IpcServerSession::send(const ipc::EncodedMessage& message) {
    const pb::LockGuard guard(&lock_);
    if (!transport_) {
        return;
    }
    ipc::enqueue(transport_, message);
    if (!serving_) {
        pbProcessSchedule(process_);
    }
}

bool IpcServerSession::congested(PbSignalable* signalable) {
    const pb::LockGuard guard(&lock_);
    return transport_ && ipc::congestedUntilDrained(transport_, signalable);
}

void IpcServerSession::run() {
    setServing(true);
    const bool transportEnded = ipcTransportChannelEnd(transport_);
    if (!serveRequests()) {
        return fail("[ipc___ServerSessionProcessFunc()] ipc___ServerSessionProcessTransport(): false");
    }
    setServing(false);
    ipc::flush(transport_);

    if (pbSignalAsserted(moduleHalted)) {
        fail("[ipc___ServerSessionProcessFunc()] ipc___ServerSessionHaltSignal: asserted");
    } else if (pbSignalAsserted(serverHalted_)) {
        fail("[ipc___ServerSessionProcessFunc()] ipc___ServerImpHalted(): true");
    } else if (transportEnded && ipcTransportChannelError(transport_)) {
        fail("[ipc___ServerSessionProcessFunc()] ipcTransportChannelError(): true");
    } else if (transportEnded) {
        trace.text("[ipc___ServerSessionProcessFunc()] ipcTransportChannelEnd(): true");
        finish(false);
    }
}

/// False at a message that breaks the protocol.
bool IpcServerSession::serveRequests() {
    while (!halted() && !ipc::congested(transport_, alertable_)) {
        const Ref message = ipc::pull(transport_, alertable_);
        if (!message) {
            break;
        }
        if (!dispatch(message)) {
            return false;
        }
    }
    return true;
}

bool IpcServerSession::dispatch(PbBuffer* message) {
    const std::optional type = ipc::typeOf(message);
    if (!type) {
        trace.text("[ipc___ServerSessionProcessTransport()] Failed to decode message type.");
    } else if (type == ipc::responseType) {
        trace.text("[ipc___ServerSessionProcessTransport()] Response received.");
    } else if (type == ipc::errorType) {
        trace.text("[ipc___ServerSessionProcessTransport()] Error response received.");
    } else if (type != ipc::requestType) {
        trace.text("[ipc___ServerSessionProcessTransport()] Invalid message type %i", *type);
    } else if (const std::optional call = ipc::decodeRequest(message)) {
        const std::optional function = ipc::findFunction(call->function);
        if (admit(*call, function && function->flags & IPC___FUNCTION_FLAG_RELIEVES_SESSION)) {
            // A request for no function is answered with an error as it goes.
            const Ref request = ipc::createServerRequest(this, *call, tr::recording() ? trace.anchor() : nullptr);
            if (function) {
                (*function)(request);
            }
        }
        return true;
    } else {
        trace.text("[ipc___ServerSessionProcessTransport()] Failed to decode request.");
    }
    return false;
}

/// Only the process admits, so the session's counts can only fall meanwhile. A request that relieves the session is
/// taken whatever it holds, and counted, so that others are refused until it is answered.
bool IpcServerSession::admit(const ipc::RequestMessage& call, bool relieves) {
    const int64_t length = pbBufferLength(call.payload);
    if (relieves) {
        heldRequests.take(1);
        heldBytes.take(length);
    } else if (const char* reason = reserve(length)) {
        trace.text("[ipc___ServerSessionProcessTransport()] %lc, refused: %s", reason, call.function);
        send(ipc::encode(ipc::ErrorMessage{call.number}));
        return false;
    }
    outstandingRequests_ += 1;
    outstandingBytes_ += length;
    return true;
}

/// Counts in a request with so large a payload, or else says why it is refused.
const char* IpcServerSession::reserve(int64_t payloadLength) {
    const int64_t requests = outstandingRequests_;
    if (requests > 0 &&
        (requests >= maxOutstandingRequests || outstandingBytes_ + payloadLength > maxOutstandingBytes)) {
        return "Too many requests outstanding";
    }
    if (requests == 0) {
        heldRequests.take(1);
    } else if (!heldRequests.tryTake(1)) {
        return "Too many requests outstanding on the server";
    }
    if (!heldBytes.tryTake(payloadLength)) {
        heldRequests.giveBack(1);
        return "Too many payload bytes outstanding on the server";
    }
    return nullptr;
}

void IpcServerSession::setServing(bool serving) {
    const pb::LockGuard guard(&lock_);
    serving_ = serving;
}

void IpcServerSession::fail(const char* text) {
    trace.failure(text);
    finish(true);
}

void IpcServerSession::finish(bool failed) {
    pbProcessHalt(process_);
    pbSignalDelSignalable(moduleHalted, signalable_);
    pbSignalDelSignalable(serverHalted_, signalable_);

    pb::LockGuard guard(&lock_);
    transport_ = nullptr;
    outcome.finish(failed);
    guard.leave();
    // After the end, so that nothing set from then on is kept; and outside the lock, as the values may use the session.
    keys.releaseAll();
}

void ipc::startServerSession(IpcTransportChannel* channel, IpcServerOptions* options, PbSignal* serverHalted,
                             TrAnchor* anchor) {
    tr::Stream trace("IPC_SERVER_SESSION", anchor);
    if (pbSignalAsserted(moduleHalted)) {
        trace.failure("[ipc___ServerSessionTryCreate()] halt signal asserted");
        return;
    }
    pb::make<IpcServerSession>(std::move(trace), channel, options, serverHalted)->start();
}

void ipc::sendToClient(IpcServerSession* session, const EncodedMessage& message) {
    session->send(message);
}

void ipc::requestAnswered(IpcServerSession* session, int64_t payloadLength) {
    session->answered(payloadLength);
}

void ipcServerSessionTraceCompleteAnchor(IpcServerSession* session, TrAnchor* anchor) {
    PB_ASSERT(session);
    session->trace.complete(anchor);
}

PB_NEW(IpcServerOptions) ipcServerSessionOptions(IpcServerSession* session) {
    PB_ASSERT(session);
    return session->options;
}

bool ipcServerSessionEnd(IpcServerSession* session) {
    PB_ASSERT(session);
    return session->outcome.ended();
}

void ipcServerSessionEndAddSignalable(IpcServerSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    pbSignalAddSignalable(session->outcome.end, signalable);
}

void ipcServerSessionEndDelSignalable(IpcServerSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    pbSignalDelSignalable(session->outcome.end, signalable);
}

bool ipcServerSessionError(IpcServerSession* session) {
    PB_ASSERT(session);
    return session->outcome.failed();
}

void ipcServerSessionErrorAddSignalable(IpcServerSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    pbSignalAddSignalable(session->outcome.error, signalable);
}

void ipcServerSessionErrorDelSignalable(IpcServerSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    pbSignalDelSignalable(session->outcome.error, signalable);
}

PB_NEW(PbObj) ipcServerSessionKey(IpcServerSession* session, PbObj* key) {
    PB_ASSERT(session);
    return session->keys.get(key);
}

bool ipcServerSessionHasKey(IpcServerSession* session, PbObj* key) {
    PB_ASSERT(session);
    return session->keys.get(key) != nullptr;
}

void ipcServerSessionSetKey(IpcServerSession* session, PbObj* key, PbObj* value) {
    PB_ASSERT(session);
    PB_ASSERT(value);
    session->keys.set(key, value);
}

void ipcServerSessionDelKey(IpcServerSession* session, PbObj* key) {
    PB_ASSERT(session);
    session->keys.set(key, nullptr);
}

void ipcServerSessionSendNotify(IpcServerSession* session, PbIdentifier* channel, PbBuffer* optionalPayload) {
    PB_ASSERT(session);
    PB_ASSERT(channel);
    session->send(ipc::encode(ipc::NotifyMessage{channel, optionalPayload}));
}

bool ipc___ServerSessionCongested(IpcServerSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    PB_ASSERT(signalable);
    return session->congested(signalable);
}
