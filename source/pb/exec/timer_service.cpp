#include "exec/timer_service.hpp"

#include <algorithm>

namespace pb {
namespace {

/// The system clock may be set at any time, so it is polled: rarely while the time is far, then every second.
int64_t pollDelayFor(PbTime* deadline) {
    const Ref now = pbTimeNow();
    int64_t seconds;
    return pbTimeDeltaSeconds(now, deadline, &seconds) && seconds < 10 ? 1000 : 10000;
}

}  // namespace

TimerService::~TimerService() {
    PB_ASSERT_AS(relative_.empty(), "!pbPriorityMapLength( timerRelPrioMap )");
    PB_ASSERT_AS(absolute_.empty(), "!pbDictLength( timerAbsDict )");
}

void TimerService::serve() {
    for (bool lastPass = false; !lastPass;) {
        pbBarrierPassTimed(wakeUp_, planNextPass());
        pbBarrierBlock(wakeUp_);
        lastPass = aborted_;
        fireDue(relative_, pbTimestamp());
        fireDue(absolute_, Ref(pbTimeNow()));
    }
}

void TimerService::abort() {
    aborted_ = true;
    pbBarrierUnblock(wakeUp_);
}

void TimerService::scheduleRelative(TimerClosure* closure, int64_t timestamp) {
    schedule(relative_, closure, timestamp, timestamp);
}

void TimerService::scheduleAbsolute(TimerClosure* closure, PbTime* time) {
    schedule(absolute_, closure, Ref(time), 0);
}

void TimerService::remove(TimerClosure* closure) {
    LockGuard guard(&lock_);
    relative_.remove(closure);
    absolute_.remove(closure);
    closure->sched = false;
}

/// Wakes the thread only if it would sleep past `lookAt`, so that pushing a time-out back costs no system call.
template <class Schedule, class Deadline>
void TimerService::schedule(Schedule& into, TimerClosure* closure, const Deadline& deadline, int64_t lookAt) {
    LockGuard guard(&lock_);
    relative_.remove(closure);
    absolute_.remove(closure);
    into.insert(closure, deadline);
    closure->sched = true;
    if (lookAt < nextPass_) {
        nextPass_ = lookAt;
        guard.leave();
        pbBarrierUnblock(wakeUp_);
    }
}

template <class Schedule, class Deadline>
void TimerService::fireDue(Schedule& from, const Deadline& now) {
    for (;;) {
        LockGuard guard(&lock_);
        const Ref closure = from.takeDue(now);
        if (!closure) {
            return;
        }
        const bool cancelled = !closure->sched.exchange(false);
        guard.leave();
        if (!cancelled) {
            closure->target.wake();
        }
    }
}

/// Returns how long the thread may sleep.
int64_t TimerService::planNextPass() {
    LockGuard guard(&lock_);
    const int64_t now = pbTimestamp();
    nextPass_ = std::min(relative_.empty() ? never : relative_.firstDeadline(),
                         absolute_.empty() ? never : now + pollDelayFor(absolute_.firstDeadline()));
    return nextPass_ == never ? -1 : pbTimestampDiff(nextPass_, now);
}

}  // namespace pb
