/*
 * Checks threads and the primitives they block on: names, arguments, priorities, joining,
 * barriers, counters, monitors and regions. Helper threads report through captured variables,
 * signals or their own end, and are joined before plain results are read. Broken preconditions are
 * recognised by the text of the check that aborts. One test shuts the runtime down and has to
 * start it again for the tests that follow.
 */
#include <pb/pb_barrier.h>
#include <pb/pb_counter.h>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "exec_support.hpp"
#include "support/abort.hpp"
#include "support/runtime.hpp"

namespace {

/// The real-time priority that a spawned thread finds itself with; 0 for an ordinary thread.
int systemPriorityOf(int64_t priority) {
    // On Linux a pid of 0 means the calling thread. The -1 would remain if the query failed, so it
    // cannot be mistaken for an ordinary thread.
    sched_param parameters{-1};
    pbThreadJoin(test::spawn([&] { sched_getparam(0, &parameters); }, priority));
    return parameters.sched_priority;
}

TEST(Thread, KnowsItselfAndHandsItsArgumentOverOnce) {
    EXPECT_EQ(Ref(pbThreadThis()), nullptr);
    // Captures nothing, so it converts to a plain function pointer; what it needs comes through
    // the thread's argument.
    const auto function = [] {
        const Ref self = pbThreadThis();
        EXPECT_EQ(pb::utf8(Ref(pbThreadToString(self))), "TEST_OWN_NAME");
        EXPECT_EQ(test::threadsNamed("TEST_OWN_NAME").size(), 1u);
        EXPECT_FALSE(pbThreadEnd(self));
        const Ref argument = pbThreadArgument(self);
        // The first call hands over the thread's reference and leaves null for the second. The
        // argument stays usable below through the local reference.
        EXPECT_EQ(Ref(pbThreadUnlatchArgument(self)), argument);
        EXPECT_EQ(Ref(pbThreadUnlatchArgument(self)), nullptr);
        pbSignalAssert(pbSignalFrom(argument));
    };
    const Ref ran = pbSignalCreate();
    const Ref thread = pbThreadTrySpawn(pb::string("TEST_OWN_NAME"), PB_THREAD_PRIORITY_LOW, function, ran.obj());
    ASSERT_TRUE(test::waitFor(thread, pbThreadEndAddSignalable));
    EXPECT_TRUE(pbSignalAsserted(ran));
    // After its end nothing but this reference may keep the thread object alive.
    EXPECT_FALSE(pb::isShared(thread.get()));
}

TEST(Thread, IsSpawnedOnlyWithAnUpperCaseNameAndAKnownPriority) {
    const auto spawn = [](const char* name, int64_t priority) {
        Ref thread = pbThreadTrySpawn(
            pb::string(name), priority, [] {}, nullptr);
    };
    EXPECT_ABORT(spawn("lower", PB_THREAD_PRIORITY_LOW), "pbNameUpperCaseOk( name, true )");
    EXPECT_ABORT(spawn("TEST_PRIORITY", PB_THREAD_PRIORITY_CRITICAL + 1), "PB_THREAD_PRIORITY_OK( priority )");
}

TEST(Thread, SpreadsItsPrioritiesOverTheRealTimeRange) {
    // Even the highest priority reads as 0 when the system refuses real-time scheduling, so the
    // steps below could not be told apart.
    if (systemPriorityOf(PB_THREAD_PRIORITY_CRITICAL) == 0) {
        GTEST_SKIP() << "real-time scheduling is not permitted here";
    }
    int64_t priority = PB_THREAD_PRIORITY_IDLE;
    // Seven priorities are spread over 1 to 99, rounded down: step 1 is 1 + 98 / 6, about 17.3, so
    // 17; step 5 is about 82.7, so 82.
    for (const int expected : {1, 17, 33, 50, 66, 82, 99}) {
        EXPECT_EQ(systemPriorityOf(priority++), expected);
    }
}

[[noreturn]] void spawnUnprivileged() {
    const rlimit none{0, 0};
    // The limit does not bind a privileged user, so the user is changed as well. Without
    // privileges setuid fails, but then the limit alone is enough.
    setrlimit(RLIMIT_RTPRIO, &none);
    constexpr uid_t nobody = 65534;
    [[maybe_unused]] const int failsWithoutPrivileges = setuid(nobody);
    // The priority found becomes the exit code, so 0 means that the thread started as an ordinary
    // one.
    test::exitAfterShutdown(systemPriorityOf(PB_THREAD_PRIORITY_HIGH));
}

TEST(Thread, RunsAsAnOrdinaryOneWithoutTheRightToRealTime) {
    EXPECT_EXIT(spawnUnprivileged(), testing::ExitedWithCode(0), "");
}

std::atomic<bool> cleanedUp = false;

/// A thread's end goes on past its function's return, and a loaded machine may stretch it this long.
struct SlowCleanUp {
    ~SlowCleanUp() {
        // Widens the gap between the function's return and the real end of the thread, so that a
        // shutdown which does not wait for the latter is caught.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cleanedUp = true;
    }
};
thread_local SlowCleanUp slowCleanUp;

TEST(Thread, HasEndedWhollyOnceTheRuntimeIsShutDown) {
    // Binding the reference makes the thread create its own instance, whose destructor runs only
    // after this function has returned.
    test::spawn([] { [[maybe_unused]] const SlowCleanUp& used = slowCleanUp; });
    pbRuntimeShutdown();
    // Read before the restart, whose duration could otherwise hide a shutdown that returned too
    // early.
    const bool endedWholly = cleanedUp;
    test::startRuntime(test::defaultRuntimeFlags());
    EXPECT_TRUE(endedWholly);
}

TEST(Thread, IsJoinedOnlyFromInsideAnEncapsulation) {
    const Ref thread = test::spawn([] {});
    std::thread([&] {
        // A std::thread is unknown to the runtime, so the encapsulation lends it what a join
        // requires, only for the length of this call.
        pb___ExecEncapsulate([](void* joined) { pbThreadJoin(static_cast<PbThread*>(joined)); }, thread.get());
        EXPECT_FALSE(pb___ExecEncapsulated());
    }).join();
    EXPECT_ABORT(std::thread(pbThreadJoin, thread.get()).join(), "pb___ExecEncapsulated()");
}

TEST(Barrier, TimesOutWhileBlockedAndLetsEveryWaiterPassOnceOpen) {
    const Ref barrier = pbBarrierCreate(true);
    const Ref patient = test::spawn([&] { pbBarrierPass(barrier); });
    // The largest timeout must not overflow when a deadline is computed from it.
    const Ref mostPatient = test::spawn([&] { EXPECT_TRUE(pbBarrierPassTimed(barrier, PB_INT_MAX)); });

    EXPECT_FALSE(pbBarrierPassTimed(barrier, 0));
    const int64_t start = pbTimestamp();
    // Has a whole second and a remainder, so a deadline that lost either part would end the wait
    // too early.
    EXPECT_FALSE(pbBarrierPassTimed(barrier, 1050));
    EXPECT_GE(pbTimestamp() - start, 1050);
    // The passes that timed out here must not have released the other waiters.
    EXPECT_FALSE(pbThreadEnd(patient) || pbThreadEnd(mostPatient));

    pbBarrierUnblock(barrier);
    pbThreadJoin(patient);
    pbThreadJoin(mostPatient);
    EXPECT_TRUE(pbBarrierPassTimed(barrier, 0));
    EXPECT_ABORT(pbBarrierPassTimed(barrier, -2), "millisec == -1 || millisec >= 0");
}

TEST(Counter, ReleasesItsWaitersOnlyAtZero) {
    const Ref counter = pbCounterCreate();
    EXPECT_TRUE(pbCounterWaitZeroTimed(counter, 0));
    pbCounterIncrement(counter);
    pbCounterIncrement(counter);
    // Leaves the count at 1, so a waiter still has to wait. The thread spawned below takes it to
    // zero.
    pbCounterDecrement(counter);
    EXPECT_FALSE(pbCounterWaitZeroTimed(counter, 0));
    test::spawn([counter] { pbCounterDecrement(counter); });
    EXPECT_TRUE(pbCounterWaitZeroTimed(counter, test::patienceMs));
    // The count is zero again, and going below it must abort.
    EXPECT_ABORT(pbCounterDecrement(counter), "ctr->value > 0");
}

template <class Guard, class Lock>
void expectExclusion(const Ref<Lock>& lock) {
    Guard held(lock);
    const Ref second = test::spawn([&] { Guard guard(lock); });
    // Expects a timeout: the second thread cannot end within 30 ms while the first guard holds the
    // lock.
    EXPECT_FALSE(test::waitFor(second, pbThreadEndAddSignalable, 30));
    // The guard would otherwise leave only at the end of the scope, and the join below would never
    // return.
    held.leave();
    pbThreadJoin(second);
}

TEST(Monitor, AndEvenASharedRegionAdmitOneThread) {
    expectExclusion<pb::MonitorGuard>(Ref(pbMonitorCreate()));
    expectExclusion<pb::SharedRegionGuard>(Ref(pbRegionCreate()));
}

TEST(Monitor, MustBeEnteredToBeLeftAndLeftToBeFreed) {
    EXPECT_ABORT(pbMonitorLeave(Ref(pbMonitorCreate())), "monitor->entered");
    // Entering succeeds here; the abort comes when the temporary monitor is freed while still
    // entered.
    EXPECT_ABORT(pbMonitorEnter(Ref(pbMonitorCreate())), "!monitor->entered");
}

}  // namespace
