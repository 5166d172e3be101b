#include "exec/timer_service.hpp"

#include <algorithm>
#include <utility>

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
        fireAlarms(pbTimestamp());
        if (hasAbsolute()) {
            fireDue(absolute_, Ref(pbTimeNow()));
        }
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

void TimerService::addAlarm(TimerAlarm* alarm) {
    PB_ASSERT(alarm && alarm->fire);
    LockGuard guard(&lock_);
    alarm->next = std::exchange(alarms_, alarm);
}

void TimerService::removeAlarm(TimerAlarm* alarm) {
    LockGuard guard(&lock_);
    // One added before a restart of the runtime is not in the list.
    for (TimerAlarm** link = &alarms_; *link; link = &(*link)->next) {
        if (*link == alarm) {
            *link = std::exchange(alarm->next, nullptr);
            return;
        }
    }
}

void TimerService::armAlarm(TimerAlarm* alarm, int64_t timestamp) {
    LockGuard guard(&lock_);
    alarm->deadline = std::min(alarm->deadline, timestamp);
    lookAtBy(guard, timestamp);
}

template <class Schedule, class Deadline>
void TimerService::schedule(Schedule& into, TimerClosure* closure, const Deadline& deadline, int64_t lookAt) {
    LockGuard guard(&lock_);
    relative_.remove(closure);
    absolute_.remove(closure);
    into.insert(closure, deadline);
    closure->sched = true;
    lookAtBy(guard, lookAt);
}

/// Pushing a time-out back thus costs no system call.
void TimerService::lookAtBy(LockGuard& guard, int64_t timestamp) {
    if (timestamp < nextPass_) {
        nextPass_ = timestamp;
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

/// Reading the clock of the date makes an object, which a pass for an alarm alone should not.
bool TimerService::hasAbsolute() {
    LockGuard guard(&lock_);
    return !absolute_.empty();
}

void TimerService::fireAlarms(int64_t now) {
    LockGuard guard(&lock_);
    for (TimerAlarm* alarm = alarms_; alarm; alarm = alarm->next) {
        if (alarm->deadline <= now) {
            alarm->deadline = alarm->fire(alarm->context);
        }
    }
}

/// Returns how long the thread may sleep.
int64_t TimerService::planNextPass() {
    LockGuard guard(&lock_);
    const int64_t now = pbTimestamp();
    nextPass_ = std::min(relative_.empty() ? never : relative_.firstDeadline(),
                         absolute_.empty() ? never : now + pollDelayFor(absolute_.firstDeadline()));
    for (const TimerAlarm* alarm = alarms_; alarm; alarm = alarm->next) {
        nextPass_ = std::min(nextPass_, alarm->deadline);
    }
    return nextPass_ == never ? -1 : pbTimestampDiff(nextPass_, now);
}

}  // namespace pb
