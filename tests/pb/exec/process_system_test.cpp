/*
 * Checks which worker threads the process system starts, by restarting the runtime and reading the
 * names of the threads that appear. The fixture confines the test to one processor and points the
 * runtime at its own data directory; a test then restarts in tool or server mode and compares
 * thread names, domains and priorities. Each restart also checks that the previous runtime left
 * nothing behind. The last test works without a restart and sends option stores through restore
 * and store.
 */
#include <pb/pb_module.h>
#include <pb/pb_process_system.h>
#include <pb/pb_process_system_options.h>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <fstream>

#include "exec_support.hpp"
#include "support/runtime.hpp"

// The whole program runs as on a kernel for 4096 processors, which refuses a mask of the usual size.
[[gnu::visibility("default")]] int sched_getaffinity(pid_t pid, size_t bytes, cpu_set_t* mask) noexcept {
    // 4096 processors need 512 bytes, while a plain cpu_set_t has 128. A caller with the plain
    // type gets EINVAL and has to come back with a larger mask.
    if (bytes < CPU_ALLOC_SIZE(4096)) {
        errno = EINVAL;
        return -1;
    }
    // The raw system call fills only the kernel's own mask length and returns that length. The
    // rest is therefore cleared beforehand, and a positive result becomes the 0 that callers of
    // the library function expect.
    CPU_ZERO_S(bytes, mask);
    return syscall(SYS_sched_getaffinity, pid, bytes, mask) < 0 ? -1 : 0;
}

namespace {

const std::string dataDirectory = "/tmp/process-system/";
// Must stay below dataDirectory, because objects in one file are initialised in the order of their
// definitions.
const std::string optionsFile = dataDirectory + "pb_process.qxstore";

/// Restarts the runtime on one processor, so that the default is one worker in each domain.
class ProcessSystem : public testing::Test {
protected:
    ProcessSystem() {
        cpu_set_t one{};
        CPU_SET(sched_getcpu(), &one);
        // This binds the calling thread only. Threads started later inherit the mask, so a restart
        // is needed before the workers reflect it.
        sched_setaffinity(0, sizeof one, &one);
        mkdir(dataDirectory.c_str(), 0700);
        // A file left by an earlier test would configure the next restart.
        unlink(optionsFile.c_str());
        setenv("QX_VORNIXAD_DATA_PATH", dataDirectory.c_str(), true);
    }

    // The two checks sit between shutdown and start, when neither sorts nor PB_ threads may
    // remain; the empty string stands for no threads at all.
    static void restart(int64_t flags) {
        pbRuntimeShutdown();
        EXPECT_EQ(pbModule()->sorts, 0);
        EXPECT_TRUE(runsThreads(""));
        test::startRuntime(flags);
    }

    /// Threads take their names as they start, and leave the list a moment after their end.
    static testing::AssertionResult runsThreads(std::string_view expected) {
        // Holds the names of the latest poll, joined by spaces in the order of the map, so
        // expected lists must be sorted. It doubles as the failure message.
        std::string names;
        const bool found = test::waitUntil([&] {
            names.clear();
            for (const auto& [name, priority] : test::threadsNamed("PB_")) {
                names += (names.empty() ? "" : " ") + name;
            }
            return names == expected;
        });
        return testing::AssertionResult(found) << names;
    }
};

Ref<PbProcessDomain> standardDomain(int64_t priority) {
    return pb___ProcessSystemDomainForPriority(priority);
}

TEST_F(ProcessSystem, HasOneWorkerForBothPrioritiesInToolMode) {
    restart(0);
    EXPECT_TRUE(runsThreads("PB_0 PB_TIMER"));
    EXPECT_EQ(pb___ProcessSystemMode(), PB_PROCESS_SYSTEM_MODE_TOOL);
    EXPECT_EQ(standardDomain(PB_PROCESS_PRIORITY_LOW), standardDomain(PB_PROCESS_PRIORITY_HIGH));
}

TEST_F(ProcessSystem, ShutsDownWhileHaltsAreStillQueued) {
    for (int round = 0; round < 10; ++round) {
        Ref domain = test::domain({.name = "PB_OWN", .threads = 2, .statistics = true});
        for (int count = 0; count < 50; ++count) {
            // Nobody waits for these halts, so up to a hundred a round may still be pending when
            // the restart begins.
            pbProcessHalt(test::process(domain, [] {}));
            pbProcessHalt(test::process(standardDomain(count % 2), [] {}));
        }
        // The exchange gives away the test's reference to the domain, and the process is dropped
        // at the end of the statement. Nothing held here can then keep objects alive past the
        // shutdown.
        test::process(
            std::exchange(domain, nullptr), [] {}, "testNeverHalted");
        restart(PB_RUNTIME_FLAG_SERVER);
    }
}

TEST_F(ProcessSystem, TakesItsWorkersFromTheOptionsFile) {
    const std::string body = R"({"serverLowPriorityDomainOptions": {"threadCount": 3},
                                 "serverHighPriorityDomainOptions": {"threadPriority": "PB_THREAD_PRIORITY_IDLE"}})";
    const auto header = [](const std::string& type) {
        const std::string frame(72, '=');
        return frame + "\n" + type + "\n" + frame + "\n";
    };
    const char* const defaults = "PB_HIGH_0 PB_LOW_0 PB_TIMER";
    const char* const configured = "PB_HIGH_0 PB_LOW_0 PB_LOW_1 PB_LOW_2 PB_TIMER";
    // Broken content and a header of the wrong type both fall back to the defaults, while a body
    // without a header is accepted. The last case has to be a configured one, since the checks
    // after the loop use the runtime it leaves running.
    const std::pair<std::string, const char*> cases[] = {
        {"{ not a store", defaults},
        {header("PB_PROCESS_DOMAIN_OPTIONS") + body, defaults},
        {header("PB_PROCESS_SYSTEM_OPTIONS") + body, configured},
        {body, configured},
    };
    for (const auto& [content, threads] : cases) {
        // The temporary stream closes at the end of the statement, so the content is on file
        // before the restart reads it.
        std::ofstream(optionsFile) << content;
        restart(PB_RUNTIME_FLAG_SERVER);
        EXPECT_TRUE(runsThreads(threads)) << content;
    }
    const Ref high = standardDomain(PB_PROCESS_PRIORITY_HIGH);
    EXPECT_EQ(pbProcessDomainThreadPriority(high), PB_THREAD_PRIORITY_IDLE);
    EXPECT_TRUE(pbProcessDomainTrailOptimization(high));
    // An idle thread has priority 1 under real-time scheduling and 0 as an ordinary thread, so
    // both outcomes pass.
    EXPECT_LE(test::threadsNamed("PB_HIGH")["PB_HIGH_0"], 1);
}

TEST(ProcessSystemOptions, StoreOnlyWhatIsSetAndSkipInvalidValues) {
    Ref valid = pbStoreCreate();
    pb::put(valid, "threadCount", 2);
    pb::put(valid, "threadPriority", pb::string("PB_THREAD_PRIORITY_LOWEST"));
    pb::put(valid, "trailOptimization", false);
    pb::put(valid, "maintainStatistics", true);
    // One value is out of range and two have the wrong type. Each must be dropped alone, without
    // failing the restore.
    Ref invalid = pbStoreCreate();
    pb::put(invalid, "threadCount", 0);
    pb::put(invalid, "threadPriority", 7);
    pb::put(invalid, "trailOptimization", pb::string("perhaps"));

    Ref given = pbStoreCreate();
    pb::put(given, "toolDomainOptions", valid);
    Ref expected = given;
    pb::put(given, "serverLowPriorityDomainOptions", invalid);
    // Both server domains end as empty stores: this one because all its values were invalid, the
    // other because it was never given.
    pb::put(expected, "serverLowPriorityDomainOptions", pbStoreCreate());
    pb::put(expected, "serverHighPriorityDomainOptions", pbStoreCreate());

    const Ref options = pbProcessSystemOptionsRestore(given);
    EXPECT_TRUE(pbStoreEquals(Ref(pbProcessSystemOptionsStore(options)), expected));
}

}  // namespace
