/*
 * Runs a client session: it connects, sends requests, matches answers to them by number and hands
 * notifies to the subscribed queues. Callers enter through send() on their own threads, while
 * run() connects and reads on the session's process. The monitor joins the two sides, guarding the
 * transport, the open requests and the messages that wait for a transport. A failure is final: it
 * asserts the error signal, ends all open requests and leaves later ones to be refused in send().
 */
#include "client/client_session_imp.hpp"

#include "transport/transport_channel.hpp"

namespace ipc {

ClientSessionImp::ClientSessionImp(IpcClient* client, TrAnchor* anchor)
    : trace("IPC_CLIENT_SESSION", anchor), client(client), connector_(configurationOf(client), trace) {
    ipcClientTraceCompleteAnchor(client, trace.anchor(TR_ANCHOR_USES));
}

void ClientSessionImp::start() {
    process_ = pb::process<&ClientSessionImp::run>(this, "ipc___ClientSessionImpProcessFunc");
    signalable_ = pbSignalableCreateWithProcess(process_);
    alertable_ = pbAlertableCreateWithProcess(process_);
    // Scheduled last, as run() uses the signalable and the alertable. Connecting is thus left to
    // the process and does not hold up the creator.
    pbProcessSchedule(process_);
}

void ClientSessionImp::halt() {
    trace.text("[ipc___ClientSessionImpHalt()]");
    pbProcessHalt(process_);
}

void ClientSessionImp::send(IpcClientRequest* request) {
    if (tr::recording()) {
        ipcClientRequestTraceCompleteAnchor(request, trace.anchor());
    }
    RequestMessage message{.function = ipcClientRequestFunction(request), .payload = ipcClientRequestPayload(request)};

    pb::MonitorGuard guard(monitor_);
    // This test and the adding below share one hold of the monitor, in which fail() also asserts
    // the error. A request is therefore either refused here or found by fail(), and cannot be left
    // open between them.
    if (pbSignalAsserted(error)) {
        guard.leave();
        ipc___ClientRequestSetEnd(request, false, nullptr);
        return;
    }
    // Has to be read before the request is added. With nothing open it is true; a second request
    // made before the first is answered gets false.
    const bool alone = requests_.empty();
    message.number = requests_.add(request);
    if (!transport_) {
        // Numbered and encoded already, it waits for connect() to queue it. The request is open
        // from now on, so fail() ends it if no connection comes about.
        unsent_.push_back(encode(message));
        return;
    }
    // A reference of its own, because fail() may clear the member as soon as the monitor is left.
    const Ref transport = transport_;
    enqueue(transport, encode(message));
    guard.leave();

    // A caller with several requests open is likely to make more, and the process writes those together.
    if (alone) {
        flush(transport);
    } else {
        pbProcessSchedule(process_);
    }
}

void ClientSessionImp::subscribe(NotifyQueue* queue) {
    const pb::MonitorGuard guard(monitor_);
    subscribers_.emplace_back(queue);
}

void ClientSessionImp::unsubscribe(NotifyQueue* queue) {
    const pb::MonitorGuard guard(monitor_);
    std::erase(subscribers_, queue);
}

void ClientSessionImp::run() {
    // After a failure there is nothing left to do, however often the process is still woken.
    // Without a transport, each run takes the connecting one step further.
    if (pbSignalAsserted(error) || (!transport_ && !connect())) {
        return;
    }
    // The end is acted on last, so that an answer that came just before it still counts.
    const bool ended = ipcTransportChannelEnd(transport_);

    if (!pbSignalAsserted(active) && ipcTransportChannelActive(transport_)) {
        trace.text("[ipc___ClientSessionImpProcessFunc()] ipcTransportChannelActive(): true");
        pbSignalAssert(active);
    }
    // Messages are read only once the channel is active, and until there are none left.
    if (pbSignalAsserted(active)) {
        while (const Ref message = pull(transport_, alertable_)) {
            if (!receive(message)) {
                // Returning here also skips the check of the end below, so the session fails only
                // once.
                return fail();
            }
        }
    }
    if (ended) {
        trace.failure("[ipc___ClientSessionImpProcessFunc()] ipcTransportChannelEnd(): true");
        fail();
    }
}

/// Whether there is a transport now.
bool ClientSessionImp::connect() {
    // No value means that the address lookup is still going on and the signalable will wake the
    // process. A value that is null means that connecting has failed.
    const std::optional outcome = connector_.advance(signalable_);
    if (!outcome) {
        return false;
    }
    const Ref<IpcTransportChannel>& transport = *outcome;
    if (!transport) {
        fail();
        return false;
    }
    // Added before run() looks at these states, so a change is either seen there or wakes the
    // process again.
    ipcTransportChannelActiveAddSignalable(transport, signalable_);
    ipcTransportChannelEndAddSignalable(transport, signalable_);

    // Setting the transport and queueing the waiting messages happen in one hold. Otherwise a
    // send() on another thread could put its message ahead of older ones.
    const pb::MonitorGuard guard(monitor_);
    transport_ = transport;
    for (const EncodedMessage& message : std::exchange(unsent_, {})) {
        enqueue(transport, message);
    }
    return true;
}

void ClientSessionImp::fail() {
    pb::MonitorGuard guard(monitor_);
    // Moved to a local, so that the transport is released only after the monitor is left.
    const Ref transport = std::move(transport_);
    const std::vector requests = requests_.takeAll();
    unsent_.clear();
    // Inside the monitor, so that no request can join those that were just taken.
    pbSignalAssert(error);
    guard.leave();

    // The requests are no longer in the open list, so no answer can end them a second time.
    for (IpcClientRequest* request : requests) {
        ipc___ClientRequestSetEnd(request, false, nullptr);
    }
}

bool ClientSessionImp::receive(PbBuffer* message) {
    const std::optional type = typeOf(message);
    if (!type) {
        return refuse("[ipc___ClientSessionImpProcessReceive()] Failed to decode message type.");
    }
    switch (*type) {
    case requestType:
        return refuse("[ipc___ClientSessionImpProcessReceive()] Request received.");
    case responseType:
        return receiveResponse(message);
    case errorType:
        return receiveError(message);
    case notifyType:
        return receiveNotify(message);
    default:
        trace.failure("[ipc___ClientSessionImpProcessReceive()] Invalid message type %i", *type);
        return false;
    }
}

bool ClientSessionImp::receiveResponse(PbBuffer* message) {
    const std::optional response = decodeResponse(message);
    if (!response) {
        return refuse("[ipc___ClientSessionImpProcessReceive()] Failed to decode response.");
    }
    // Taking the request also removes it. If the server answers number 7 twice, the second answer
    // finds no request and the session fails.
    const Ref request = takeRequest(response->number);
    if (!request) {
        trace.failure("[ipc___ClientSessionImpProcessReceive()] Response for invalid request. (%i).", response->number);
        return false;
    }
    ipc___ClientRequestSetEnd(request, true, response->payload);
    return true;
}

bool ClientSessionImp::receiveError(PbBuffer* message) {
    const std::optional response = decodeError(message);
    if (!response) {
        return refuse("[ipc___ClientSessionImpProcessReceive()] Failed to decode error response.");
    }
    const Ref request = takeRequest(response->number);
    if (!request) {
        trace.failure("[ipc___ClientSessionImpProcessReceive()] Error response for invalid request. (%i).",
                      response->number);
        return false;
    }
    // An error response fails only its own request. The true below keeps the session running.
    ipc___ClientRequestSetEnd(request, false, nullptr);
    return true;
}

bool ClientSessionImp::receiveNotify(PbBuffer* message) {
    const std::optional notify = decodeNotify(message);
    if (!notify) {
        return refuse("[ipc___ClientSessionImpProcessReceive()] Failed to decode notify.");
    }
    if (!notify->channel) {
        return refuse("[ipc___ClientSessionImpProcessReceive()] Invalid channel in notify message.");
    }
    trace.text("[ipc___ClientSessionImpProcessReceive()] Notify received: %o", notify->channel);

    const pb::MonitorGuard guard(monitor_);
    // Each queue decides by itself whether the channel is its own. A notify that no queue wants is
    // dropped, which is not an error.
    for (NotifyQueue* queue : subscribers_) {
        offer(queue, notify->channel, notify->payload);
    }
    return true;
}

bool ClientSessionImp::refuse(const char* text) const {
    trace.failure(text);
    // The callers pass this false on up to run(), which then fails the session.
    return false;
}

Ref<IpcClientRequest> ClientSessionImp::takeRequest(int64_t number) {
    // Held only for the taking, so that the caller ends the request outside the monitor.
    const pb::MonitorGuard guard(monitor_);
    return requests_.take(number);
}

}  // namespace ipc
