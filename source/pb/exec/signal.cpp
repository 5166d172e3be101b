/*
 * Implements an event that happens once: the flag goes from false to true and is never reset.
 * Asserting it wakes the waiting threads and all registered targets, then forgets them; a target
 * added later is woken at once. The flag changes and targets are registered under the same lock,
 * so no target can slip in between unnoticed.
 */
#include <pb/pb_signal.h>

#include <pb/pb_alert.h>
#include <pb/pb_barrier.h>

#include <atomic>

#include "exec/registrations.hpp"
#include "exec/wakeable.hpp"

struct PbSignal : pb::Object<PbSignal> {
    pb::Lock lock;
    std::atomic<bool> asserted = false;  ///< Changes under the lock, and is read without it.
    Ref<PbBarrier> waitBarrier;          ///< Made by the first thread that waits.
    pb::Registrations<pb::SignalableImp, &pb::SignalableImp::wake> signalables;
    pb::Registrations<PbSignal, pbSignalAssert> signals;
    pb::Registrations<PbAlert, pbAlertSet> alerts;
    pb::Registrations<PbBarrier, pbBarrierUnblock> barriers;
};
PB_DEFINE_CLASS(PbSignal, pbSignal, PB_SIGNAL);

namespace {

template <class Kind, class Target>
void add(PbSignal* signal, Kind PbSignal::*kind, Target* target) {
    PB_ASSERT(signal);
    PB_ASSERT(target);
    pb::LockGuard guard(&signal->lock);
    if (signal->asserted) {
        // The target is woken with this signal's lock held. A chained signal takes its own lock
        // inside it, so chains must not lead back to a signal they came from.
        Kind::wake(target);
    } else {
        (signal->*kind).add(target);
    }
}

template <class Kind, class Target>
void del(PbSignal* signal, Kind PbSignal::*kind, Target* target) {
    PB_ASSERT(signal);
    PB_ASSERT(target);
    // Removing a target that is not registered does nothing. As targets are woken under this lock,
    // no wake-up from this signal is still under way once the call returns.
    pb::LockGuard guard(&signal->lock);
    (signal->*kind).remove(target);
}

}  // namespace

PB_NEW(PbSignal) pbSignalCreate() {
    return pb::make<PbSignal>();
}

bool pbSignalAsserted(PbSignal* signal) {
    PB_ASSERT(signal);
    return signal->asserted;
}

void pbSignalAssert(PbSignal* signal) {
    PB_ASSERT(signal);
    pb::LockGuard guard(&signal->lock);
    // The flag is set before anyone is woken, so whoever wakes finds it true. A second call stops
    // here.
    if (signal->asserted.exchange(true)) {
        return;
    }
    if (const Ref barrier = std::move(signal->waitBarrier)) {
        pbBarrierUnblock(barrier);
    }
    signal->signalables.wakeAndForget();
    signal->signals.wakeAndForget();
    signal->alerts.wakeAndForget();
    signal->barriers.wakeAndForget();
}

void pbSignalWait(PbSignal* signal) {
    pbSignalWaitTimed(signal, -1);
}

bool pbSignalWaitTimed(PbSignal* signal, int64_t milliseconds) {
    PB_ASSERT(signal);
    pb::LockGuard guard(&signal->lock);
    if (signal->asserted) {
        return true;
    }
    if (!signal->waitBarrier) {
        signal->waitBarrier = pbBarrierCreate(true);
    }
    // The thread needs a reference of its own, because pbSignalAssert moves the signal's away.
    const Ref barrier = signal->waitBarrier;
    // Blocking with the lock held would keep pbSignalAssert from ever getting in.
    guard.leave();
    return pbBarrierPassTimed(barrier, milliseconds);
}

void pbSignalAddSignalable(PbSignal* signal, PbSignalable* signalable) {
    add(signal, &PbSignal::signalables, pb___SignalableImp(signalable).get());
}

void pbSignalDelSignalable(PbSignal* signal, PbSignalable* signalable) {
    del(signal, &PbSignal::signalables, pb___SignalableImp(signalable).get());
}

void pbSignalAddSignal(PbSignal* signal, PbSignal* chainedSignal) {
    add(signal, &PbSignal::signals, chainedSignal);
}

void pbSignalDelSignal(PbSignal* signal, PbSignal* chainedSignal) {
    del(signal, &PbSignal::signals, chainedSignal);
}

void pbSignalAddAlert(PbSignal* signal, PbAlert* alert) {
    add(signal, &PbSignal::alerts, alert);
}

void pbSignalDelAlert(PbSignal* signal, PbAlert* alert) {
    del(signal, &PbSignal::alerts, alert);
}

void pbSignalAddBarrier(PbSignal* signal, PbBarrier* waitBarrier) {
    add(signal, &PbSignal::barriers, waitBarrier);
}

void pbSignalDelBarrier(PbSignal* signal, PbBarrier* waitBarrier) {
    del(signal, &PbSignal::barriers, waitBarrier);
}

bool pbSignalHasSignalables(PbSignal* signal) {
    PB_ASSERT(signal);
    pb::LockGuard guard(&signal->lock);
    // Threads blocked in pbSignalWait are not counted, and after the assertion the answer is
    // false.
    return !signal->signalables.empty() || !signal->signals.empty() || !signal->alerts.empty() ||
           !signal->barriers.empty();
}
