#include "exec/wakeable.hpp"

namespace pb {

template <class Handle>
struct Wakeable : Object<Handle> {
    template <class... Args>
    explicit Wakeable(Args... target) : imp(make<WakeableImp<Handle>>(WakeTarget(target...))) {}
    ~Wakeable() { imp->halt(); }

    Ref<WakeableImp<Handle>> imp;
};

}  // namespace pb

struct PbSignalable : pb::Wakeable<PbSignalable> {
    using Wakeable::Wakeable;
};
PB_DEFINE_CLASS(PbSignalable, pbSignalable, PB_SIGNALABLE);

PB_NEW(PbSignalable) pbSignalableCreateWithProcess(PbProcess* process) {
    return pb::make<PbSignalable>(process);
}

PB_NEW(PbSignalable) pbSignalableCreateWithBarrier(PbBarrier* barrier) {
    return pb::make<PbSignalable>(barrier);
}

PB_NEW(PbSignalable) pbSignalableCreateWithEventQueue(PbEventQueue* queue, PbObj* event) {
    return pb::make<PbSignalable>(queue, event);
}

PB_NEW(PbSignalable) pbSignalableCreateWithSignal(PbSignal* signal) {
    return pb::make<PbSignalable>(signal);
}

PB_NEW(PbSignalable) pbSignalableCreateWithAlert(PbAlert* alert) {
    return pb::make<PbSignalable>(alert);
}

PB_NEW(PbSignalable) pbSignalableCreateWithSignalFunc(PbSignalFunc function, PbObj* argument) {
    return pb::make<PbSignalable>(function, argument);
}

Ref<pb::SignalableImp> pb___SignalableImp(PbSignalable* signalable) {
    PB_ASSERT(signalable);
    return signalable->imp;
}

void pb___SignalableSignal(PbSignalable* signalable) {
    pb___SignalableImp(signalable)->wake();
}

struct PbAlertable : pb::Wakeable<PbAlertable> {
    using Wakeable::Wakeable;
};
PB_DEFINE_CLASS(PbAlertable, pbAlertable, PB_ALERTABLE);

PB_NEW(PbAlertable) pbAlertableCreateWithProcess(PbProcess* process) {
    return pb::make<PbAlertable>(process);
}

PB_NEW(PbAlertable) pbAlertableCreateWithBarrier(PbBarrier* barrier) {
    return pb::make<PbAlertable>(barrier);
}

PB_NEW(PbAlertable) pbAlertableCreateWithEventQueue(PbEventQueue* queue, PbObj* event) {
    return pb::make<PbAlertable>(queue, event);
}

PB_NEW(PbAlertable) pbAlertableCreateWithSignal(PbSignal* signal) {
    return pb::make<PbAlertable>(signal);
}

PB_NEW(PbAlertable) pbAlertableCreateWithAlert(PbAlert* alert) {
    return pb::make<PbAlertable>(alert);
}

PB_NEW(PbAlertable) pbAlertableCreateWithSignalFunc(PbSignalFunc function, PbObj* argument) {
    return pb::make<PbAlertable>(function, argument);
}

Ref<pb::AlertableImp> pb___AlertableImp(PbAlertable* alertable) {
    PB_ASSERT(alertable);
    return alertable->imp;
}

void pb___AlertableAlert(PbAlertable* alertable) {
    pb___AlertableImp(alertable)->wake();
}
