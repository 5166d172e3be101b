#include "exec/event_queue.hpp"

#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>

namespace pb {

void EventQueueImp::write(PbObj* event) {
    PB_ASSERT(event);
    LockGuard guard(&lock_);
    if (halted_ || !waiting_.insert(event).second) {
        return;
    }
    arrivals_.emplace_back(event);
    if (arrivals_.size() == 1) {
        guard.leave();
        pbAlertSet(readable_);
    }
}

Ref<PbObj> EventQueueImp::read() {
    Ref<PbObj> event;
    LockGuard guard(&lock_);
    PB_ASSERT_AS(!halted_, "!imp->halted");
    if (!arrivals_.empty()) {
        event = std::move(arrivals_.front());
        arrivals_.pop_front();
        waiting_.erase(event);
    }
    if (arrivals_.empty()) {
        pbAlertUnset(readable_);
    }
    return event;
}

void EventQueueImp::halt() {
    std::list<Ref<PbObj>> releasedOutsideLock;
    LockGuard guard(&lock_);
    PB_ASSERT_AS(!halted_, "!imp->halted");
    halted_ = true;
    waiting_.clear();
    arrivals_.swap(releasedOutsideLock);
}

}  // namespace pb

struct PbEventQueue : pb::Object<PbEventQueue> {
    Ref<pb::EventQueueImp> imp = pb::make<pb::EventQueueImp>();

    ~PbEventQueue() { imp->halt(); }
};
PB_DEFINE_CLASS(PbEventQueue, pbEventQueue, PB_EVENT_QUEUE);

Ref<pb::EventQueueImp> pb___EventQueueImp(PbEventQueue* queue) {
    PB_ASSERT(queue);
    return queue->imp;
}

PB_NEW(PbEventQueue) pbEventQueueCreate() {
    return pb::make<PbEventQueue>();
}

void pbEventQueueWriteEvent(PbEventQueue* queue, PbObj* event) {
    pb___EventQueueImp(queue)->write(event);
}

PB_NEW(PbObj) pbEventQueueReadEvent(PbEventQueue* queue) {
    return pb___EventQueueImp(queue)->read();
}

void pbEventQueueReadEventAddAlertable(PbEventQueue* queue, PbAlertable* alertable) {
    pbAlertAddAlertable(pb___EventQueueImp(queue)->readable(), alertable);
}

void pbEventQueueReadEventDelAlertable(PbEventQueue* queue, PbAlertable* alertable) {
    pbAlertDelAlertable(pb___EventQueueImp(queue)->readable(), alertable);
}

PB_NEW(PbAlertable) pbEventQueueCreateAlertable(PbEventQueue* queue, PbObj* event) {
    return pbAlertableCreateWithEventQueue(queue, event);
}

PB_NEW(PbSignalable) pbEventQueueCreateSignalable(PbEventQueue* queue, PbObj* event) {
    return pbSignalableCreateWithEventQueue(queue, event);
}
