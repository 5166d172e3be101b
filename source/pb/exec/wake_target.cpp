#include "exec/wake_target.hpp"

#include <pb/pb_barrier.h>
#include <pb/cxx/process.hpp>

#include "exec/event_queue.hpp"

namespace pb {
namespace {

struct EventWrite : Object<EventWrite> {
    static constexpr char sortName[] = "PB___EVENT_QUEUE_WRITE";

    Ref<EventQueueImp> queue;
    Ref<PbObj> event;
    Ref<PbEventQueue> keptOpen;

    void perform() { queue->write(event); }
};

template <class T, void (*operation)(T*)>
void applyTo(PbObj* object) {
    operation(reinterpret_cast<T*>(object));
}

}  // namespace

WakeTarget::WakeTarget(PbProcess* process) : WakeTarget(applyTo<PbProcess, pbProcessSchedule>, obj(process)) {
    PB_ASSERT(process);
}

WakeTarget::WakeTarget(PbBarrier* barrier) : WakeTarget(applyTo<PbBarrier, pbBarrierUnblock>, obj(barrier)) {
    PB_ASSERT(barrier);
}

WakeTarget::WakeTarget(PbSignal* signal) : WakeTarget(applyTo<PbSignal, pbSignalAssert>, obj(signal)) {
    PB_ASSERT(signal);
}

WakeTarget::WakeTarget(PbAlert* alert) : WakeTarget(applyTo<PbAlert, pbAlertSet>, obj(alert)) {
    PB_ASSERT(alert);
}

WakeTarget::WakeTarget(PbEventQueue* queue, PbObj* event, QueueHold hold)
    : function_(callMember<&EventWrite::perform>) {
    PB_ASSERT(event);
    argument_ =
        make<EventWrite>(pb___EventQueueImp(queue), event, hold == QueueHold::keepsOpen ? queue : nullptr).obj();
}

WakeTarget::WakeTarget(PbSignalFunc function, PbObj* argument) : function_(function), argument_(argument) {
    PB_ASSERT(function);
}

}  // namespace pb
