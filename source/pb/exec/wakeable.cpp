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

/// The six ways to make a wakeable of one kind, the implementation behind it, and the call that wakes it.
#define DEFINE_WAKEABLE(Kind, argument, Wake)                                               \
    PB_NEW(Pb##Kind) pb##Kind##CreateWithProcess(PbProcess* process) {                      \
        return pb::make<Pb##Kind>(process);                                                 \
    }                                                                                       \
    PB_NEW(Pb##Kind) pb##Kind##CreateWithBarrier(PbBarrier* barrier) {                      \
        return pb::make<Pb##Kind>(barrier);                                                 \
    }                                                                                       \
    PB_NEW(Pb##Kind) pb##Kind##CreateWithEventQueue(PbEventQueue* queue, PbObj* event) {    \
        return pb::make<Pb##Kind>(queue, event);                                            \
    }                                                                                       \
    PB_NEW(Pb##Kind) pb##Kind##CreateWithSignal(PbSignal* signal) {                         \
        return pb::make<Pb##Kind>(signal);                                                  \
    }                                                                                       \
    PB_NEW(Pb##Kind) pb##Kind##CreateWithAlert(PbAlert* alert) {                            \
        return pb::make<Pb##Kind>(alert);                                                   \
    }                                                                                       \
    PB_NEW(Pb##Kind) pb##Kind##CreateWithSignalFunc(PbSignalFunc function, PbObj* object) { \
        return pb::make<Pb##Kind>(function, object);                                        \
    }                                                                                       \
    Ref<pb::Kind##Imp> pb___##Kind##Imp(Pb##Kind* argument) {                               \
        PB_ASSERT(argument);                                                                \
        return argument->imp;                                                               \
    }                                                                                       \
    void pb___##Kind##Wake(Pb##Kind* argument) {                                            \
        pb___##Kind##Imp(argument)->wake();                                                 \
    }                                                                                       \
    static_assert(true, "wants a semicolon")

struct PbSignalable : pb::Wakeable<PbSignalable> {
    using Wakeable::Wakeable;
};
PB_DEFINE_CLASS(PbSignalable, pbSignalable, PB_SIGNALABLE);
DEFINE_WAKEABLE(Signalable, signalable, Signal);

struct PbAlertable : pb::Wakeable<PbAlertable> {
    using Wakeable::Wakeable;
};
PB_DEFINE_CLASS(PbAlertable, pbAlertable, PB_ALERTABLE);
DEFINE_WAKEABLE(Alertable, alertable, Alert);
