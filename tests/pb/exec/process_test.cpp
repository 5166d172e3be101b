/*
 * Exercises processes and the domains whose workers run them: merged schedules, halts, trail
 * optimization, load, worker names and freedom from allocation. Several tests occupy a domain's
 * single worker with a Gated process, queue work behind it, open the gate and call drain until the
 * queue is worked off. Replaced allocation functions feed a counter shared by all threads, which
 * moves only while one test has switched it on. Functions capture locals by reference in many
 * places, so those processes must be finished before their test's scope ends.
 */
#include <pb/pb_barrier.h>
#include <pb/pb_process_system.h>
#include <pb/pb_sleep.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <deque>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "exec_support.hpp"
#include "support/abort.hpp"

namespace {

// Both start from constants, so malloc can use them even before the dynamic initialisation of this
// file.
std::atomic<bool> countingAllocations = false;
std::atomic<int64_t> allocations = 0;

}  // namespace

// Every thread's allocations go through these. The sanitizers bring an allocator of their own.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define COUNTS_ALLOCATIONS 1
// The C library's own entry points, which the replacements below do not hide. Forwarding to them
// avoids recursion, and blocks still come from the usual heap, so free needs no replacement.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);

[[gnu::visibility("default")]] void* malloc(size_t size) noexcept {
    // The flag converts to 0 or 1, so no branch is needed.
    allocations += countingAllocations;
    return __libc_malloc(size);
}

[[gnu::visibility("default")]] void* calloc(size_t count, size_t size) noexcept {
    allocations += countingAllocations;
    return __libc_calloc(count, size);
}

[[gnu::visibility("default")]] void* realloc(void* block, size_t size) noexcept {
    allocations += countingAllocations;
    return __libc_realloc(block, size);
}
#endif

namespace {

/// Returns when the one worker of the domain has run all that was handed to it so far.
void drain(PbProcessDomain* domain) {
    // The empty process takes its turn behind earlier work, so its end proves that work done. With
    // a second worker it could end while the first was still busy. Work that is queued during the
    // drain may land behind it, which is why tests often drain twice.
    ASSERT_TRUE(test::stop(test::process(domain, [] {})));
}

/// A process whose runs wait for `proceed`.
struct Gated {
    explicit Gated(PbProcessDomain* domain)
        : process(test::process(domain, [this] {
              // Signals stay asserted, so on a second run this changes nothing and the wait below
              // passes at once.
              pbSignalAssert(entered);
              pbSignalWait(proceed);
              // Counted behind the gate, so a run that is still held does not show yet.
              ++runs;
          })) {
        pbProcessSchedule(process);
        // From here the single worker is occupied, and whatever is scheduled next stays queued
        // until proceed is asserted.
        EXPECT_TRUE(test::waitFor(entered));
    }

    const Ref<PbSignal> entered = pbSignalCreate();
    const Ref<PbSignal> proceed = pbSignalCreate();
    std::atomic<int> runs = 0;
    // Declared last, so that it is built after the signals its function uses and released before
    // them.
    const Ref<PbProcess> process;
};

TEST(Process, RunsOnceForAllSchedulesWhileQueuedAndOnceMoreForAllDuringARun) {
    const Ref domain = test::domain();
    Gated running(domain);
    int queuedRuns = 0;
    const Ref queued = test::process(domain, [&] { ++queuedRuns; });
    // Three schedules of the waiting process merge into one run. Three of the running process
    // merge into one more run after the present one, which makes two.
    for (int count = 0; count < 3; ++count) {
        pbProcessSchedule(queued);
        pbProcessSchedule(running.process);
    }
    pbSignalAssert(running.proceed);
    drain(domain);
    // The repeated run is queued only when the gated one returns, possibly behind the first drain.
    drain(domain);
    EXPECT_EQ(queuedRuns, 1);
    EXPECT_EQ(running.runs, 2);
}

TEST(Process, FinishesItsRunWhenHaltedAndNeverRunsAgain) {
    const Ref domain = test::domain();
    Gated gated(domain);
    // This would cause a second run, but the halt that follows must cancel it, so the count stays
    // at 1.
    pbProcessSchedule(gated.process);
    pbProcessHalt(gated.process);
    EXPECT_TRUE(pbProcessHalted(gated.process));
    // A halt is visible at once, whereas the end has to wait for the run that is still at the
    // gate.
    EXPECT_FALSE(pbProcessEnd(gated.process));

    pbSignalAssert(gated.proceed);
    pb___ProcessEndWait(gated.process);
    // Scheduling an ended process must do nothing; the drains give a wrongly queued run time to
    // show up.
    pbProcessSchedule(gated.process);
    drain(domain);
    drain(domain);
    EXPECT_EQ(gated.runs, 1);
}

TEST(Process, ReleasesItsArgumentWhenHalted) {
    const Ref argument = test::action([] { ADD_FAILURE(); });
    const Ref process = pb::process<&test::Action::run>(pb::as<test::Action>(argument), "test___IdleFunc");
    EXPECT_TRUE(test::stop(process));
    // The process is still held here, so the argument can become unshared only if the process
    // itself lets go of it. The release may come slightly after the end, hence the polling.
    EXPECT_TRUE(test::waitUntil([&] { return !pb::isShared(argument.get()); }));
}

TEST(Process, SeesOneTimestampForAWholeRun) {
    const Ref domain = test::domain();
    pbProcessSchedule(test::process(domain, [] {
        EXPECT_TRUE(pb___ProcessInProcess());
        const int64_t start = pbTimestamp();
        // Real time moves on by 5 ms, so a clock read afresh would give a different value below.
        pbSleepTimed(nullptr, 5);
        EXPECT_EQ(pbTimestamp(), start);
    }));
    drain(domain);
    EXPECT_FALSE(pb___ProcessInProcess());
}

TEST(Process, FollowsItsSchedulerAheadOfOtherWorkOnlyWithTrailOptimization) {
    for (const bool trail : {false, true}) {
        const Ref domain = test::domain({.trail = trail});
        std::string order;
        const Ref followUp = test::process(domain, [&] { order += 'F'; });
        Gated gated(domain);
        // Behind the gate wait this process and then the one that notes O. Without trail
        // optimization the follow-up joins the queue after O, giving OF; with it, the follow-up
        // runs directly after its scheduler, giving FO.
        pbProcessSchedule(test::process(domain, [&] { pbProcessSchedule(followUp); }));
        pbProcessSchedule(test::process(domain, [&] { order += 'O'; }));
        pbSignalAssert(gated.proceed);
        drain(domain);
        drain(domain);
        EXPECT_EQ(order, trail ? "FO" : "OF");
    }
}

void waitForAnEndOnAWorker() {
    const Ref domain = test::domain();
    const Ref other = test::process(domain, [] {});
    // The other process is never halted, so its end would not come; the check has to abort before
    // the wait begins.
    pbProcessSchedule(test::process(domain, [&] { pb___ProcessEndWait(other); }));
    drain(domain);
}

TEST(Process, MustNotBeWaitedForOnAWorker) {
    EXPECT_ABORT(waitForAnEndOnAWorker(), "pb___exec_block.processDomainToken == PB___UNIQUE_INVALID");
}

/// A process that notes the last request it has seen, and passes every third one on to a neighbour.
struct Node {
    Ref<PbProcess> process;
    Node* neighbour = nullptr;
    std::atomic<int> requested = 0;
    std::atomic<int> served = 0;
    std::atomic<bool> running = false;
    int runs = 0;  ///< Plain, so that the sanitizer sees runs that are not ordered.

    void request() {
        // Counting comes before scheduling, so the run this schedule causes sees at least this
        // number.
        ++requested;
        pbProcessSchedule(process);
    }

    void run() {
        // A true value here would mean that two workers run the same process at once.
        EXPECT_FALSE(running.exchange(true));
        // Read before the work is done. If it were read at the end, it could include a request
        // whose own schedule was lost and so hide the loss.
        const int seen = requested;
        // Only a third of the runs pass a request on, so the chain of requests dies out once the
        // outside ones stop.
        if (++runs % 3 == 0) {
            neighbour->request();
        }
        served = seen;
        running = false;
    }
};

TEST(Process, LosesNoScheduleAndNoHaltUnderLoadOnTheStandardDomains) {
    for (int round = 0; round < 30; ++round) {
        // The functions and neighbours keep the addresses of nodes, so the deque is sized once and
        // never grows.
        std::deque<Node> nodes(12);
        for (size_t index = 0; index < nodes.size(); ++index) {
            Node& node = nodes[index];
            const Ref domain =
                pb___ProcessSystemDomainForPriority(index < 4 ? PB_PROCESS_PRIORITY_LOW : PB_PROCESS_PRIORITY_HIGH);
            // Nodes form a ring, so requests also cross between the priorities, from node 3 to 4
            // and from node 11 back to 0.
            node.neighbour = &nodes[(index + 1) % nodes.size()];
            node.process = test::process(domain, [&node] { node.run(); });
        }
        const auto fromManyThreads = [&](void (*operation)(Node&), size_t count) {
            // Each jthread joins when the vector is destroyed, so the helper returns only after
            // all four threads have finished their operations.
            std::vector<std::jthread> threads;
            for (size_t first = 0; first < 4; ++first) {
                threads.emplace_back([&nodes, operation, count, first] {
                    for (size_t index = first; index < first + count; ++index) {
                        operation(nodes[index % nodes.size()]);
                    }
                });
            }
        };

        fromManyThreads([](Node& node) { node.request(); }, 500);
        for (Node& node : nodes) {
            // Requests may still arrive from neighbours, but a lost schedule would leave served
            // behind for good.
            EXPECT_TRUE(test::waitUntil([&] { return node.served == node.requested; }));
        }
        // The choice follows the moving count: at 10 the process is halted, at 11 it is requested.
        // Neighbours raise the count of halted nodes too, so schedules and halts also reach
        // processes that have already been halted.
        fromManyThreads([](Node& node) { node.requested % 5 ? node.request() : pbProcessHalt(node.process); }, 120);
        for (Node& node : nodes) {
            // The functions refer to the nodes, so every process must have ended before the deque
            // goes.
            ASSERT_TRUE(test::stop(node.process));
        }
    }
}

/// Each schedule from outside gives two runs: the first schedules the process again, the second opens the barrier.
struct Rerun : pb::Object<Rerun> {
    static constexpr char sortName[] = "TEST_RERUN";

    Ref<PbBarrier> done = pbBarrierCreate(true);
    // The process holds this object as its argument while the object holds the process. Stopping
    // the process releases the argument and breaks the cycle.
    Ref<PbProcess> process;
    int64_t runs = 0;

    void run() {
        // Runs come in pairs, so the count is even before each schedule from outside: run 1
        // reschedules, run 2 opens the barrier, run 3 reschedules.
        if (++runs % 2) {
            pbProcessSchedule(process);
        } else {
            pbBarrierUnblock(done);
        }
    }

    bool scheduleAndWait() {
        // Has to come before the schedule; otherwise a quick worker could open the barrier first
        // and the wait would time out.
        pbBarrierBlock(done);
        pbProcessSchedule(process);
        return pbBarrierPassTimed(done, test::patienceMs);
    }
};

TEST(Process, SchedulesAndRunsWithoutAllocating) {
#ifndef COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer's allocator cannot be counted";
#endif
    for (const test::DomainSettings& settings :
         {test::DomainSettings{.threads = 2}, {.threads = 2, .trail = true}, {.statistics = true}}) {
        const Ref domain = test::domain(settings);
        const Ref rerun = pb::make<Rerun>();
        rerun->process = pb::process<&Rerun::run>(rerun, "testRerunFunc", domain);
        ASSERT_TRUE(rerun->scheduleAndWait());  // what a thread sets up on its first run

        countingAllocations = true;
        // A hundred rounds make two hundred runs, half of them scheduled from inside a run.
        for (int round = 0; round < 100; ++round) {
            ASSERT_TRUE(rerun->scheduleAndWait());
        }
        countingAllocations = false;
        // The exchange also resets the counter for the next settings.
        EXPECT_EQ(allocations.exchange(0), 0) << settings.trail << settings.statistics;
        EXPECT_TRUE(test::stop(rerun->process));
    }
}

TEST(ProcessDomain, NamesAndLimitsItsWorkers) {
    // Numbers are padded to the width of the highest index: 10 workers end at X_9, 11 start at
    // X_00. A request for 500 is cut to 128, ending at X_127. Thanks to the padding, alphabetical
    // and numerical order agree, so the ends of the map are the first and last workers.
    const struct {
        int64_t asked;
        size_t started;
        const char* first;
        const char* last;
    } cases[] = {{1, 1, "X_0", "X_0"}, {10, 10, "X_0", "X_9"}, {11, 11, "X_00", "X_10"}, {500, 128, "X_000", "X_127"}};
    for (const auto& expected : cases) {
        Ref domain = test::domain({.name = "X", .threads = expected.asked});
        EXPECT_EQ(pbProcessDomainThreadCount(domain), static_cast<int64_t>(expected.started));
        ASSERT_TRUE(test::waitUntil([&] { return test::threadsNamed("X_").size() == expected.started; }));
        EXPECT_EQ(test::threadsNamed("X_").begin()->first, expected.first);
        EXPECT_EQ(test::threadsNamed("X_").rbegin()->first, expected.last);
        domain = nullptr;
        // The next case uses the same prefix, so leftover threads would spoil its count.
        ASSERT_TRUE(test::waitUntil([] { return test::threadsNamed("X_").empty(); }));
    }
}

TEST(ProcessDomain, SpreadsAStreamOfShortLivedProcessesOverItsWorkers) {
    const Ref domain = test::domain({.name = "SPREAD", .threads = 3});
    std::set<std::string> workers;
    // Only one process exists at a time and any worker could take it. A domain that kept waking
    // the same worker would yield a single name.
    for (int count = 0; count < 30; ++count) {
        const Ref ran = pbSignalCreate();
        // Linux limits a thread name to 16 bytes, terminator included.
        char name[16] = {};
        const Ref process = test::process(domain, [&] {
            pthread_getname_np(pthread_self(), name, sizeof name);
            pbSignalAssert(ran);
        });
        pbProcessSchedule(process);
        ASSERT_TRUE(test::waitFor(ran));
        // The function writes to name and ran, so it must be over before they leave scope.
        ASSERT_TRUE(test::stop(process));
        workers.insert(name);
    }
    EXPECT_EQ(workers, (std::set<std::string>{"SPREAD_0", "SPREAD_1", "SPREAD_2"}));
}

TEST(ProcessDomain, CanBeFreedByItsOwnWorker) {
    const Ref proceed = pbSignalCreate();
    // The test keeps neither the domain nor the process. Once the run returns, the last references
    // go on a worker, which then has to free the domain it belongs to without joining itself.
    pbProcessSchedule(
        test::process(test::domain({.name = "LAST", .threads = 3}), [proceed] { pbSignalWait(proceed); }));
    EXPECT_TRUE(test::waitUntil([] { return test::threadsNamed("LAST_").size() == 3; }));
    pbSignalAssert(proceed);
    EXPECT_TRUE(test::waitUntil([] { return test::threadsNamed("LAST_").empty(); }));
}

}  // namespace
