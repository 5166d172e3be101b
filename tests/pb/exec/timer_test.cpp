/*
 * Checks when timers fire, for which targets, in what order, and what cancelling or rescheduling
 * does to them. Many tests lean on letTimersFire, which schedules a marker timer later than those
 * of interest and waits for it, so that an absent firing can be told from a late one. Callbacks
 * run on the timer thread, so tests wait for a signal or the marker before they read results.
 */
#include <pb/pb_barrier.h>
#include <pb/pb_event_queue.h>
#include <pb/pb_runtime.h>
#include <pb/pb_sleep.h>
#include <pb/pb_time.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "exec_support.hpp"
#include "support/abort.hpp"

namespace {

Ref<PbTimer> timerCalling(std::function<void()> function) {
    return pbTimerCreateWithSignalFunc(test::runAction, test::action(std::move(function)));
}

/// Returns when all timers that are due within the delay have fired.
void letTimersFire(int64_t delay) {
    const Ref passed = pbSignalCreate();
    const Ref timer = pbTimerCreateWithSignal(passed);
    // One millisecond beyond the delay puts the marker behind the timers that are due within it.
    // This works because timers fire in the order of their deadlines.
    pbTimerSchedule(timer, delay + 1);
    ASSERT_TRUE(test::waitFor(passed));
}

TEST(Timer, WakesEachKindOfTarget) {
    const Ref ran = pbSignalCreate();
    const Ref process = test::process(test::domain(), [ran] { pbSignalAssert(ran); });
    const Ref barrier = pbBarrierCreate(true);
    const Ref alert = pbAlertCreate();
    const Ref queue = pbEventQueueCreate();
    // The signal ran serves twice, as the mark that the process has run and as the event for the
    // queue.
    const Ref<PbTimer> timers[] = {pbTimerCreateWithProcess(process), pbTimerCreateWithBarrier(barrier),
                                   pbTimerCreateWithAlert(alert), pbTimerCreateWithEventQueue(queue, ran.obj())};
    for (PbTimer* timer : timers) {
        pbTimerSchedule(timer, 0);
    }
    EXPECT_TRUE(test::waitFor(ran));
    EXPECT_TRUE(pbBarrierPassTimed(barrier, test::patienceMs));
    EXPECT_TRUE(test::waitFor(alert));
    EXPECT_TRUE(test::waitFor(queue, pbEventQueueReadEventAddAlertable));
    // Firing takes a timer off the schedule.
    EXPECT_FALSE(pbTimerScheduled(timers[0]));
}

TEST(Timer, FiresOnlyForItsLastDeadlineAndInOrder) {
    std::string fired;
    const auto noting = [&](char letter) { return timerCalling([&fired, letter] { fired += letter; }); };
    const Ref postponed = noting('P'), advanced = noting('A'), cancelled = noting('C'), infinite = noting('I');
    Ref released = noting('R'), lingering = noting('L');

    // On the timer thread, so that nothing fires before all is arranged.
    const Ref arranged = pbSignalCreate();
    const Ref arranger = timerCalling([&] {
        const int64_t now = pbTimestamp();
        // The list holds its own references, which end with the loop. The release further down
        // therefore really drops the last ones.
        for (const Ref<PbTimer>& timer : {postponed, cancelled, infinite, released, lingering}) {
            pbTimerScheduleAt(timer, now + 10);
        }
        // A later schedule replaces the earlier one: this timer moves from 10 to 20, and the next
        // goes from a minute to 5. What fires is A at 5, L at 10 and P at 20.
        pbTimerScheduleAt(postponed, now + 20);
        pbTimerSchedule(advanced, 60'000);
        pbTimerScheduleAt(advanced, now + 5);
        pbTimerUnschedule(cancelled);
        pbTimerScheduleInfinite(infinite);
        // Dropping the last reference normally cancels a timer, as with R; with linger set, L
        // still fires.
        pb___TimerSetLinger(lingering, true);
        released = lingering = nullptr;
        pbSignalAssert(arranged);
    });
    pbTimerSchedule(arranger, 0);
    ASSERT_TRUE(test::waitFor(arranged));
    EXPECT_FALSE(pbTimerScheduled(cancelled));
    letTimersFire(20);
    EXPECT_EQ(fired, "ALP");
    // Counts as scheduled although it has no deadline that could come.
    EXPECT_TRUE(pbTimerScheduled(infinite));
}

TEST(Timer, NeverFiresEarly) {
    const Ref fired = pbSignalCreate();
    const Ref timer = pbTimerCreateWithSignal(fired);
    const int64_t start = pbTimestamp();
    pbTimerSchedule(timer, 40);
    // An earlier timer wakes the timer thread while the other is still waiting, which must not
    // make that one fire too.
    letTimersFire(0);
    ASSERT_TRUE(test::waitFor(fired));
    EXPECT_GE(pbTimestamp() - start, 40);
}

TEST(Timer, IsEitherCancelledOrFiredWhenBothHappenAtOnce) {
    struct Racer {
        Ref<PbTimer> timer;
        std::atomic<int> firings = 0;
        bool cancelledInTime = false;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<Racer> racers(200);
        const int64_t deadline = pbTimestamp() + 5;
        for (Racer& racer : racers) {
            racer.timer = timerCalling([&racer] { ++racer.firings; });
            pbTimerScheduleAt(racer.timer, deadline);
        }
        // Even rounds wake at the deadline and odd ones a millisecond before it, so cancelling
        // meets timers on both sides of the moment of firing.
        pbSleepTimed(nullptr, pbTimestampDiff(deadline - round % 2, pbTimestamp()));
        for (Racer& racer : racers) {
            pbTimerUnschedule(racer.timer);
            // The clock is read after cancelling. If the deadline is still ahead, the timer cannot
            // rightly have fired and the count must be 0; otherwise one firing is allowed.
            racer.cancelledInTime = pbTimestamp() < deadline;
        }
        // Callbacks refer to the racers, so those under way must be over before the counts are
        // read and the vector goes.
        letTimersFire(5);
        for (const Racer& racer : racers) {
            EXPECT_LE(racer.firings, racer.cancelledInTime ? 0 : 1);
            EXPECT_FALSE(pbTimerScheduled(racer.timer));
        }
    }
}

TEST(Timer, FiresEveryOneThatSharesAWallClockTime) {
    Ref at = pbTimeNow();
    pbTimeShiftSeconds(at.slot(), 1);
    const Ref first = pbSignalCreate(), second = pbSignalCreate(), distant = pbSignalCreate();
    const Ref<PbTimer> timers[] = {pbTimerCreateWithSignal(first), pbTimerCreateWithSignal(second),
                                   pbTimerCreateWithSignal(distant)};
    for (PbTimer* timer : timers) {
        pbTimerScheduleAtTime(timer, at);
    }
    Ref endOfTime = at;
    pbTimeSetYear(endOfTime.slot(), PB_INT_MAX);
    // Replaces the shared time by one in the farthest year. Such a deadline must stay pending and
    // not wrap round into the past.
    pbTimerScheduleAtTime(timers[2], endOfTime);

    EXPECT_TRUE(test::waitFor(first, 5000) && test::waitFor(second));
    EXPECT_GE(pbTimeCompare(Ref(pbTimeNow()), at), 0);
    EXPECT_FALSE(pbSignalAsserted(distant));
}

TEST(Timer, TakesAnyDelayOnlyWhenItIsCapped) {
    const Ref fired = pbSignalCreate();
    const Ref timer = pbTimerCreateWithSignal(fired);
    // The plain call accepts this constant as well as ordinary delays; the capped call then
    // replaces that schedule.
    pbTimerSchedule(timer, PB_TIMER_DELAY_RANDOM);
    pbTimerScheduleCapped(timer, PB_INT_MAX);
    letTimersFire(1);
    EXPECT_TRUE(pbTimerScheduled(timer));
    // A negative delay is raised when capped, so the timer fires promptly.
    pbTimerScheduleCapped(timer, PB_INT_MIN);
    EXPECT_TRUE(test::waitFor(fired));

    EXPECT_ABORT(pbTimerSchedule(timer, -1), "milliseconds >= 0");
    // The delay alone is valid, but its sum with the current timestamp would overflow.
    EXPECT_ABORT(pbTimerSchedule(timer, PB_INT_MAX), "PB_INT_ADD_OK( currentTimestamp, milliseconds )");
}

TEST(Timer, MustNotBeScheduledAtShutdown) {
    const Ref timer = timerCalling([] {});
    // Without a deadline the timer cannot fire and leave the schedule by itself, so it is certain
    // to be there when the shutdown checks.
    pbTimerScheduleInfinite(timer);
    EXPECT_ABORT(pbRuntimeShutdown(), "!pbPriorityMapLength( timerRelPrioMap )");
}

}  // namespace
