#include <ipc/ipc_client_notify_receiver.h>

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>
#include <tr/cxx/stream.hpp>

#include "base/inbox.hpp"
#include "client/client_session.hpp"

class ipc::NotifyQueue : public pb::Object<NotifyQueue> {
public:
    static constexpr char sortName[] = "IPC___CLIENT_NOTIFY_RECEIVER_IMP";

    NotifyQueue(PbIdentifier* channel, TrAnchor* anchor)
        : trace("IPC_CLIENT_NOTIFY_RECEIVER", anchor), channel(channel) {}

    void push(PbBuffer* payload) {
        const pb::LockGuard guard(&lock_);
        payloads_.put(payload);
    }

    Ref<PbBuffer> pop() {
        const pb::LockGuard guard(&lock_);
        return payloads_.take();
    }

    PbAlert* receiveAlert() const { return payloads_.alert(); }

    const tr::Stream trace;
    const Ref<PbIdentifier> channel;

private:
    pb::Lock lock_;
    Inbox<PbBuffer> payloads_;
};

struct IpcClientNotifyReceiver : pb::Object<IpcClientNotifyReceiver> {
    Ref<ipc::NotifyQueue> queue;
    Ref<IpcClientSession> session;

    ~IpcClientNotifyReceiver() { ipc::unsubscribe(session, queue); }
};
PB_DEFINE_CLASS(IpcClientNotifyReceiver, ipcClientNotifyReceiver, IPC_CLIENT_NOTIFY_RECEIVER);

namespace {

ipc::NotifyQueue& queueOf(IpcClientNotifyReceiver* receiver) {
    PB_ASSERT(receiver);
    return *receiver->queue;
}

}  // namespace

void ipc::offer(NotifyQueue* queue, PbIdentifier* channel, PbBuffer* payload) {
    if (pbIdentifierEquals(queue->channel, channel)) {
        queue->push(payload);
    }
}

PB_NEW(IpcClientNotifyReceiver) ipcClientNotifyReceiverCreate(IpcClientSession* session, PbIdentifier* channel,
                                                              TrAnchor* anchor) {
    PB_ASSERT(channel);
    const Ref queue = pb::make<ipc::NotifyQueue>(channel, anchor);
    ipc::subscribe(session, queue);
    return pb::make<IpcClientNotifyReceiver>(queue, session);
}

void ipcClientNotifyReceiverTraceCompleteAnchor(IpcClientNotifyReceiver* receiver, TrAnchor* anchor) {
    queueOf(receiver).trace.complete(anchor);
}

PB_NEW(IpcClientSession) ipcClientNotifyReceiverSession(IpcClientNotifyReceiver* receiver) {
    PB_ASSERT(receiver);
    return receiver->session;
}

PB_NEW(PbIdentifier) ipcClientNotifyReceiverChannel(IpcClientNotifyReceiver* receiver) {
    return queueOf(receiver).channel;
}

PB_NEW(PbBuffer) ipcClientNotifyReceiverReceive(IpcClientNotifyReceiver* receiver) {
    return queueOf(receiver).pop();
}

void ipcClientNotifyReceiverReceiveAddAlertable(IpcClientNotifyReceiver* receiver, PbAlertable* alertable) {
    pbAlertAddAlertable(queueOf(receiver).receiveAlert(), alertable);
}

void ipcClientNotifyReceiverReceiveDelAlertable(IpcClientNotifyReceiver* receiver, PbAlertable* alertable) {
    pbAlertDelAlertable(queueOf(receiver).receiveAlert(), alertable);
}
