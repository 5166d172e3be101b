/*
 * Checks that processes waiting behind a long run still get their turn on the other workers of a
 * domain. BusyWorker parks one of three workers in a run that waits on a signal, and Followers
 * supplies processes whose home is that same worker. The tests vary how work reaches the parked
 * worker and what must hold meanwhile: runs of one process never overlap, no schedule is lost,
 * idle threads use hardly any processor time. Processes homed there are stopped after release().
 */
#include <pb/pb_process_domain.h>
#include <pb/pb_timer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "exec_support.hpp"

namespace {

/// Well within what a process waits behind a run that never ends, and well above the crew's look on a loaded machine.
constexpr int64_t boundMs = 5000;

/// A domain of three workers, one of which is in a run until the test lets it go.
struct BusyWorker {
    explicit BusyWorker(bool trail) : domain(test::domain({.name = "CREW", .threads = 3, .trail = trail})) {}

    ~BusyWorker() { release(); }

    /// A new process of the domain whose home worker is the busy one's.
    Ref<PbProcess> homedThere(std::function<void()> function) {
        // The home worker can only be read here, not chosen, so processes with another home are
        // dropped and new ones created until one matches the blocker's.
        for (;;) {
            Ref process = test::process(domain, function);
            if (pb___ProcessHomeWorker(process) == pb___ProcessHomeWorker(blocker)) {
                return process;
            }
        }
    }

    /// Starts the long run, which first does what is given.
    bool begin(std::function<void()> first = [] {}) {
        firstStep = std::move(first);
        pbProcessSchedule(blocker);
        // The run asserts entered after its first step, so true means that the step is done and
        // the worker is parked.
        return test::waitFor(entered);
    }

    /// Ends the long run. The processes homed on the busy worker can then be stopped, even without the crew.
    void release() {
        pbSignalAssert(proceed);
        EXPECT_TRUE(test::stop(blocker));
    }

    const Ref<PbProcessDomain> domain;
    const Ref<PbSignal> entered = pbSignalCreate();
    const Ref<PbSignal> proceed = pbSignalCreate();
    std::function<void()> firstStep = [] {};
    std::vector<Ref<PbTimer>> timers;
    // Declared last, since its function uses the members above and its creation needs the domain;
    // it is thus also the first to be destroyed.
    const Ref<PbProcess> blocker = test::process(domain, [this] {
        firstStep();
        pbSignalAssert(entered);
        pbSignalWait(proceed);
    });
};

/// Processes that note their runs.
struct Followers {
    explicit Followers(BusyWorker& busy, int count = 4) {
        for (int index = 0; index < count; ++index) {
            processes.push_back(busy.homedThere([this] { ++ran; }));
        }
    }

    void scheduleAll() {
        for (PbProcess* process : processes) {
            pbProcessSchedule(process);
        }
    }

    bool allRanWithin(int64_t milliseconds) {
        const int64_t start = pbTimestamp();
        // Tests for equality, so each process should be scheduled once: extra runs could take the
        // count past 4 unseen.
        const bool done = test::waitUntil([&] { return ran == std::ssize(processes); }, milliseconds);
        std::printf("    %d of %zu ran in %lld ms\n", ran.load(), processes.size(),
                    static_cast<long long>(pbTimestamp() - start));
        return done;
    }

    ~Followers() {
        // A late run would still count in ran, so the processes are stopped before the members go.
        for (PbProcess* process : processes) {
            EXPECT_TRUE(test::stop(process));
        }
    }

    std::vector<Ref<PbProcess>> processes;
    std::atomic<int> ran = 0;
};

// Four ways, with trail optimisation off and on, make eight rounds, each with a new domain. A
// failed ASSERT in arrange leaves only that lambda, so the check and the release still follow.
TEST(WorkerCrew, RunsWhatWaitsBehindALongRunOnTheOtherWorkers) {
    // Each way in which a process comes to wait for a worker that is in one run.
    const struct {
        const char* way;
        void (*arrange)(BusyWorker& busy, Followers& followers);
    } ways[] = {
        {"handed from another thread during the run",
         [](BusyWorker& busy, Followers& followers) {
             ASSERT_TRUE(busy.begin());
             followers.scheduleAll();
         }},
        {"queued before the run began",
         [](BusyWorker& busy, Followers& followers) {
             pbProcessSchedule(busy.blocker);
             followers.scheduleAll();
             ASSERT_TRUE(test::waitFor(busy.entered));
         }},
        {"scheduled by the run itself",
         [](BusyWorker& busy, Followers& followers) { ASSERT_TRUE(busy.begin([&] { followers.scheduleAll(); })); }},
        {"woken by timers",
         [](BusyWorker& busy, Followers& followers) {
             ASSERT_TRUE(busy.begin());
             for (PbProcess* process : followers.processes) {
                 busy.timers.push_back(pbTimerCreateWithProcess(process));
                 pbTimerSchedule(busy.timers.back(), 0);
             }
         }},
    };
    for (const bool trail : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.way) + (trail ? ", with trail optimisation" : ""));
            std::printf("  %s%s\n", way.way, trail ? ", with trail optimisation" : "");
            BusyWorker busy(trail);
            Followers followers(busy);
            way.arrange(busy, followers);
            EXPECT_TRUE(followers.allRanWithin(boundMs));
            // The followers are destroyed before busy, and their destructor stops processes homed
            // on the parked worker, so the worker is let go by hand first.
            busy.release();
        }
    }
}

TEST(WorkerCrew, KeepsAProcessOnOneWorkerAtATimeAndItsStepsInOrder) {
    BusyWorker busy(false);
    ASSERT_TRUE(busy.begin());
    std::atomic<bool> running = false;
    std::vector<int> seen;
    std::atomic<int> requested = 0;
    Ref<PbProcess> stepper;
    // The run for step 0 notes 0, sets requested to 1 and schedules itself again; the one for step
    // 50 notes 50 and schedules nothing. A repeated run with the same step adds no entry. Since
    // seen is a plain vector, it too relies on runs that never overlap.
    stepper = busy.homedThere([&] {
        EXPECT_FALSE(running.exchange(true));
        const int step = requested;
        if (seen.empty() || seen.back() != step) {
            seen.push_back(step);
        }
        if (step < 50) {
            ++requested;
            pbProcessSchedule(stepper);
        }
        running = false;
    });
    pbProcessSchedule(stepper);
    // This can hold already between the run that sets requested to 50 and the run that notes 50,
    // so seen is compared only after the stop.
    EXPECT_TRUE(test::waitUntil([&] { return requested == 50 && !running; }, boundMs));
    busy.release();
    EXPECT_TRUE(test::stop(stepper));
    std::vector<int> expected;
    for (int step = 0; step <= 50; ++step) {
        expected.push_back(step);
    }
    EXPECT_EQ(seen, expected);
}

TEST(WorkerCrew, LosesNoScheduleWhileAWorkerIsStuck) {
    for (const bool trail : {false, true}) {
        BusyWorker busy(trail);
        ASSERT_TRUE(busy.begin());
        struct Counted {
            Ref<PbProcess> process;
            std::atomic<int> requested = 0;
            std::atomic<int> served = 0;
        };
        // A deque builds its elements in place and leaves them there: the atomics cannot be moved,
        // and the functions hold references to the elements.
        std::deque<Counted> counted(12);
        for (Counted& each : counted) {
            each.process = test::process(busy.domain, [&each] { each.served = each.requested.load(); });
        }
        {
            // The end of the block joins the threads, so requested is final in the checks below.
            std::vector<std::jthread> threads;
            for (size_t first = 0; first < 4; ++first) {
                threads.emplace_back([&counted, first] {
                    // 600 steps over 12 processes make 50 requests to each process per thread, 200
                    // from all four.
                    for (size_t index = first; index < first + 600; ++index) {
                        Counted& each = counted[index % counted.size()];
                        // Counted before the schedule, so that a run answering it sees this
                        // request. One run may answer several schedules, but one has to start
                        // after the last, or served stays below requested.
                        ++each.requested;
                        pbProcessSchedule(each.process);
                    }
                });
            }
        }
        for (Counted& each : counted) {
            EXPECT_TRUE(test::waitUntil([&] { return each.served == each.requested; }, boundMs));
        }
        busy.release();
        for (Counted& each : counted) {
            EXPECT_TRUE(test::stop(each.process));
        }
    }
}

/// Nanoseconds that the program's threads whose names start with the prefix have run.
int64_t cpuTimeOfThreadsNamed(std::string_view prefix) {
    int64_t total = 0;
    for (const auto& [name, id] : test::threadIdsNamed(prefix)) {
        std::ifstream file("/proc/self/task/" + std::to_string(id) + "/schedstat");
        int64_t nanoseconds = 0;
        // The first number in schedstat is the time spent on a processor. For a thread that has
        // ended, the file does not open and 0 is added.
        file >> nanoseconds;
        total += nanoseconds;
    }
    return total;
}

TEST(WorkerCrew, SpendsNothingOnceIdle) {
    BusyWorker busy(false);
    {
        Followers followers(busy);
        ASSERT_TRUE(busy.begin());
        followers.scheduleAll();
        EXPECT_TRUE(followers.allRanWithin(boundMs));
        busy.release();
    }
    // A window of time is what is measured here; nothing waits for it.
    const int64_t before = cpuTimeOfThreadsNamed("CREW_") + cpuTimeOfThreadsNamed("PB_TIMER");
    EXPECT_FALSE(test::waitFor(Ref(pbSignalCreate()), 500));
    const int64_t spent = cpuTimeOfThreadsNamed("CREW_") + cpuTimeOfThreadsNamed("PB_TIMER") - before;
    std::printf("    idle workers and timer thread ran %lld us in 500 ms\n", static_cast<long long>(spent / 1000));
    // All the threads counted must together stay below 5 ms of processor time in the 500 ms
    // window.
    EXPECT_LT(spent, 5'000'000);
}

}  // namespace
