/*
 * Checks signals, alerts and event queues, mainly through callbacks that append a letter to a
 * string in the fixture. The string then shows who was woken, how often and in what order. Tests
 * read it straight after the trigger, so they depend on callbacks having run before the triggering
 * call returns. Others cover sleeping on a signal and a process that consumes events from several
 * writing threads.
 */
#include <pb/pb_barrier.h>
#include <pb/pb_event_queue.h>
#include <pb/pb_sleep.h>

#include <gtest/gtest.h>

#include "exec_support.hpp"

namespace {

/// Notes a letter for each wake-up.
class Wakeups : public testing::Test {
protected:
    Ref<PbSignalable> signalable(char letter) {
        return pbSignalableCreateWithSignalFunc(test::runAction, note(letter));
    }
    Ref<PbAlertable> alertable(char letter) { return pbAlertableCreateWithSignalFunc(test::runAction, note(letter)); }

    std::string woken;

private:
    Ref<PbObj> note(char letter) {
        return test::action([this, letter] { woken += letter; });
    }
};

using Signal = Wakeups;
using Alert = Wakeups;
using EventQueue = Wakeups;

// Adding twice registers once, and removing an absent signalable does nothing. In ABaC the place
// that A left is taken by C, ahead of B, so the wake order is CB and not the order of adding.
TEST_F(Signal, WakesEachRegisteredSignalableOnce) {
    // A capital letter adds that signalable, a small one removes it.
    const std::pair<std::string, std::string> cases[] = {
        {"AA", "A"}, {"ABBA", "AB"}, {"ABaB", "B"}, {"ABaBb", ""}, {"ABCb", "AC"}, {"Abc", "A"}, {"ABaC", "CB"},
    };
    for (const auto& [steps, expected] : cases) {
        const Ref<PbSignalable> signalables[] = {signalable('A'), signalable('B'), signalable('C')};
        const Ref signal = pbSignalCreate();
        for (const char step : steps) {
            (isupper(step) ? pbSignalAddSignalable : pbSignalDelSignalable)(signal, signalables[toupper(step) - 'A']);
        }
        EXPECT_EQ(pbSignalHasSignalables(signal), !expected.empty()) << steps;
        pbSignalAssert(signal);
        // The second assert must wake nobody, since the first one used up the registrations.
        pbSignalAssert(signal);
        // The exchange also empties the string for the next case.
        EXPECT_EQ(std::exchange(woken, ""), expected) << steps;
        EXPECT_FALSE(pbSignalHasSignalables(signal));
    }
}

TEST_F(Signal, WakesSignalablesThenSignalsThenAlertsThenBarriers) {
    const Ref signal = pbSignalCreate(), chained = pbSignalCreate();
    const Ref alert = pbAlertCreate();
    const Ref barrier = pbBarrierCreate(true);
    const Ref first = signalable('1'), second = signalable('2');
    // Notes 3 only while the barrier is still blocked, which proves that barriers are opened after
    // alerts are set.
    const Ref third = pbAlertableCreateWithSignalFunc(
        test::runAction, test::action([&] { woken += pbBarrierIsBlocked(barrier) ? '3' : '!'; }));
    pbSignalAddSignalable(chained, second);
    pbAlertAddAlertable(alert, third);

    // Targets are added in the reverse of the expected order, so the result cannot stem from the
    // order of registration.
    pbSignalAddBarrier(signal, barrier);
    pbSignalAddAlert(signal, alert);
    pbSignalAddSignal(signal, chained);
    pbSignalAddSignalable(signal, first);
    pbSignalAssert(signal);
    EXPECT_EQ(woken, "123");
    EXPECT_FALSE(pbBarrierIsBlocked(barrier));

    // On an asserted signal the signalable is woken immediately and is not kept as a registration.
    pbSignalAddSignalable(signal, first);
    EXPECT_EQ(woken, "1231");
    EXPECT_FALSE(pbSignalHasSignalables(signal));
}

TEST_F(Signal, KeepsNoTargetOfAReleasedSignalable) {
    const Ref signal = pbSignalCreate(), target = pbSignalCreate();
    // The temporary signalable is gone after this statement. The signal must not keep it alive, or
    // the target would still be shared and would be asserted below.
    pbSignalAddSignalable(signal, Ref(pbSignalableCreateWithSignal(target)));
    EXPECT_FALSE(pb::isShared(target.get()));
    pbSignalAssert(signal);
    EXPECT_FALSE(pbSignalAsserted(target));
}

TEST_F(Signal, EndsASleep) {
    const int64_t start = pbTimestamp();
    EXPECT_FALSE(pbSleepTimed(nullptr, 20));
    EXPECT_GE(pbTimestamp() - start, 20);

    const Ref signal = pbSignalCreate();
    // A sleep that times out returns false and must take its registration back from the signal.
    EXPECT_FALSE(pbSleepTimed(signal, 0));
    EXPECT_FALSE(pbSignalHasSignalables(signal));
    // The outcome is the same whether the assert comes before the sleep or during it.
    const Ref sleeper = test::spawn([&] { pbSleep(signal); });
    pbSignalAssert(signal);
    pbThreadJoin(sleeper);
    // With -1 there is no time limit, so only the signal, already asserted, lets this return.
    EXPECT_TRUE(pbSleepTimed(signal, -1));
}

TEST_F(Alert, ForgetsItsRegistrationsEachTimeItIsSet) {
    const Ref alert = pbAlertCreate();
    const Ref a = alertable('A'), b = alertable('B');
    pbAlertAddAlertable(alert, a);
    pbAlertSet(alert);
    // The alert is still set, so B is woken on being added. A is not woken again, because setting
    // the alert dropped its registration.
    pbAlertAddAlertable(alert, b);
    EXPECT_EQ(woken, "AB");

    // The result tells whether the alert was set, hence true once and then false.
    EXPECT_TRUE(pbAlertUnset(alert));
    EXPECT_FALSE(pbAlertUnset(alert));
    pbAlertAddAlertable(alert, a);
    pbAlertDelAlertable(alert, a);
    pbAlertSet(alert);
    EXPECT_EQ(woken, "AB");
}

std::string readAll(PbEventQueue* queue) {
    std::string events;
    // An empty queue gives null, which ends the loop.
    while (const Ref event = pbEventQueueReadEvent(queue)) {
        events += pb::utf8(pbStringFrom(event));
    }
    return events;
}

TEST_F(EventQueue, HoldsEqualEventsOnceAndIsReadableUntilEmpty) {
    const Ref queue = pbEventQueueCreate();
    const Ref reader = alertable('R');
    // Registered while the queue is empty, the reader is woken by the first write and not by the
    // three that follow.
    pbEventQueueReadEventAddAlertable(queue, reader);
    for (const char* event : {"c", "a", "c", "b"}) {
        pbEventQueueWriteEvent(queue, pb::string(event).obj());
    }
    const Ref first = pbEventQueueReadEvent(queue);
    // The second c was not added, so three events were held; writing back the one just read makes
    // them three again.
    pbEventQueueWriteEvent(queue, first);
    // The queue holds events, so this wakes the reader at once for the second R. The registration
    // after readAll finds the queue empty and stays silent.
    pbEventQueueReadEventAddAlertable(queue, reader);
    EXPECT_EQ(readAll(queue), "abc");
    pbEventQueueReadEventAddAlertable(queue, reader);
    EXPECT_EQ(woken, "RR");
}

TEST_F(EventQueue, TakesEventsFromASignalableUntilItIsReleased) {
    Ref queue = pbEventQueueCreate();
    const Ref event = pb::string("e");
    const Ref writer = pbEventQueueCreateSignalable(queue, event.obj());
    pb___SignalableSignal(writer);
    EXPECT_EQ(readAll(queue), "e");

    const Ref reader = alertable('R');
    pbEventQueueReadEventAddAlertable(queue, reader);
    // The signalable must not keep the queue alive. Signalling it afterwards writes nothing, so
    // the reader stays asleep.
    queue = nullptr;
    pb___SignalableSignal(writer);
    EXPECT_EQ(woken, "");
}

TEST_F(EventQueue, LosesNoEventBetweenWritersAndAProcess) {
    constexpr int writerCount = 4, eventsEach = 2000;
    const Ref queue = pbEventQueueCreate();
    const Ref allRead = pbSignalCreate();
    // The process and the alertable refer to each other, so this is declared first and filled in
    // later, but before the first schedule.
    Ref<PbAlertable> readable;
    int read = 0;
    const Ref consumer = test::process(test::domain(), [&] {
        while (Ref(pbEventQueueReadEvent(queue))) {
            ++read;
        }
        // A writer may slip in between the last empty read and this call. The queue is readable
        // then, so registering wakes the process at once and the event is not left lying.
        pbEventQueueReadEventAddAlertable(queue, readable);
        if (read == writerCount * eventsEach) {
            pbSignalAssert(allRead);
        }
    });
    readable = pbAlertableCreateWithProcess(consumer);
    pbProcessSchedule(consumer);
    for (int writer = 0; writer < writerCount; ++writer) {
        test::spawn([queue] {
            for (int count = 0; count < eventsEach; ++count) {
                // Each event is a new object, because equal ones would be merged and the total of
                // 8000 would never be reached.
                pbEventQueueWriteEvent(queue, Ref(pbSignalCreate()).obj());
            }
        });
    }
    EXPECT_TRUE(test::waitFor(allRead));
    // The function uses locals by reference, so it must have ended before they go.
    EXPECT_TRUE(test::stop(consumer));
}

}  // namespace
