#pragma once

#include <pb/pb_alert.h>
#include <pb/pb_event_queue.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <list>
#include <set>

namespace pb {

/// The part of a queue that its signalables and alertables hold, which may outlive the public handle.
class EventQueueImp : public Object<EventQueueImp> {
public:
    static constexpr char sortName[] = "PB___EVENT_QUEUE_IMP";

    ~EventQueueImp() { PB_ASSERT_AS(halted_, "imp->halted"); }

    /// Does nothing once the queue is halted.
    void write(PbObj* event);
    Ref<PbObj> read();
    /// Drops the waiting events.
    void halt();

    PbAlert* readable() const { return readable_; }

private:
    const Ref<PbAlert> readable_ = pbAlertCreate();
    Lock lock_;
    bool halted_ = false;
    std::list<Ref<PbObj>> arrivals_;
    std::set<Ref<PbObj>, ObjectOrder> waiting_;  ///< The same events, for finding an equal one.
};

}  // namespace pb

Ref<pb::EventQueueImp> pb___EventQueueImp(PbEventQueue* queue);
