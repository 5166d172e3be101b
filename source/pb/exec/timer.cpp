/*
 * Offers timers that wake a process, barrier, event queue, signal, alert or function. A PbTimer is
 * a handle on a closure holding its target; scheduling passes that closure to one service shared
 * by all timers, which a dedicated thread serves. The service must exist before that thread starts
 * and outlast it, which sets the order in start-up and shut-down.
 */
#include <pb/pb_timer.h>

#include <pb/pb_int.h>
#include <pb/pb_random.h>
#include <pb/pb_thread.h>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "exec/timer_service.hpp"
#include "runtime/components.hpp"

namespace {

constexpr int64_t minute = 60'000;
// 1000 years of 365 days, or 31,536,000,000,000 ms: small enough that adding a present-day
// timestamp stays far from the 64-bit limit.
constexpr int64_t longestCappedDelay = minute * 60 * 24 * 365 * 1000;

constinit pb::State<pb::TimerService> service;
constinit pb::Global<PbThread> timerThread;

}  // namespace

void pb___TimerStartup() {
    service.start();
    // Captures nothing, so that it converts to a plain function pointer; it reaches the service
    // through the global.
    const PbThreadFunc serve = [] { service->serve(); };
    timerThread = pbThreadTrySpawn(pb::string("PB_TIMER"), PB_THREAD_PRIORITY_HIGHEST, serve, nullptr);
    PB_ASSERT(timerThread);
}

void pb___TimerShutdown() {
    // Must precede the join, which waits until serve() has returned.
    service->abort();
    pbThreadJoin(timerThread);
    timerThread = nullptr;
    service.stop();
}

struct PbTimer : pb::Object<PbTimer> {
    template <class... Args>
    explicit PbTimer(Args... target) : closure(pb::make<pb::TimerClosure>(pb::WakeTarget(target...))) {}

    ~PbTimer() {
        // A lingering timer leaves its closure with the service when the handle goes away.
        if (!linger) {
            service->remove(closure);
        }
    }

    Ref<pb::TimerClosure> closure;
    std::atomic<bool> linger = false;
};
PB_DEFINE_CLASS(PbTimer, pbTimer, PB_TIMER);

PB_NEW(PbTimer) pbTimerCreateWithProcess(PbProcess* process) {
    return pb::make<PbTimer>(process);
}

PB_NEW(PbTimer) pbTimerCreateWithBarrier(PbBarrier* barrier) {
    return pb::make<PbTimer>(barrier);
}

PB_NEW(PbTimer) pbTimerCreateWithEventQueue(PbEventQueue* queue, PbObj* event) {
    return pb::make<PbTimer>(queue, event, pb::WakeTarget::QueueHold::keepsOpen);
}

PB_NEW(PbTimer) pbTimerCreateWithSignal(PbSignal* signal) {
    return pb::make<PbTimer>(signal);
}

PB_NEW(PbTimer) pbTimerCreateWithAlert(PbAlert* alert) {
    return pb::make<PbTimer>(alert);
}

PB_NEW(PbTimer) pbTimerCreateWithSignalFunc(PbSignalFunc function, PbObj* argument) {
    return pb::make<PbTimer>(function, argument);
}

void pbTimerSchedule(PbTimer* timer, int64_t milliseconds) {
    PB_ASSERT(milliseconds >= 0);
    if (milliseconds == PB_TIMER_DELAY_RANDOM) {
        // Picks a delay between 1,200,000 and 3,600,000 ms, so that timers scheduled together
        // spread out.
        milliseconds = pbRandomNonNegativeIntRange(20 * minute, 60 * minute);
    }
    const int64_t currentTimestamp = pbTimestamp();
    // Checked before the addition, since signed overflow would be undefined behaviour.
    PB_ASSERT_AS(PB_INT_ADD_OK(currentTimestamp, milliseconds), "PB_INT_ADD_OK( currentTimestamp, milliseconds )");
    const int64_t targetTimestamp = currentTimestamp + milliseconds;
    PB_ASSERT(targetTimestamp < PB_INT_MAX);
    pbTimerScheduleAt(timer, targetTimestamp);
}

void pbTimerScheduleCapped(PbTimer* timer, int64_t milliseconds) {
    // A delay of -5 becomes 0 here, where pbTimerSchedule alone would fail its assertion.
    pbTimerSchedule(timer, std::clamp<int64_t>(milliseconds, 0, longestCappedDelay));
}

void pbTimerScheduleAt(PbTimer* timer, int64_t timestamp) {
    PB_ASSERT(timer);
    PB_ASSERT(timestamp >= 0);
    PB_ASSERT(timestamp < PB_INT_MAX);
    service->scheduleRelative(timer->closure, timestamp);
}

void pbTimerScheduleAtTime(PbTimer* timer, PbTime* at) {
    PB_ASSERT(timer);
    PB_ASSERT(at);
    service->scheduleAbsolute(timer->closure, at);
}

void pbTimerScheduleInfinite(PbTimer* timer) {
    PB_ASSERT(timer);
    service->scheduleRelative(timer->closure, pb::TimerService::never);
}

bool pbTimerScheduled(PbTimer* timer) {
    PB_ASSERT(timer);
    return timer->closure->sched;
}

void pbTimerUnschedule(PbTimer* timer) {
    PB_ASSERT(timer);
    // Clears just the flag; the closure is not removed from the service, and the timer can be
    // scheduled again.
    timer->closure->sched = false;
}

void pb___TimerSetLinger(PbTimer* timer, bool linger) {
    PB_ASSERT(timer);
    timer->linger = linger;
}
