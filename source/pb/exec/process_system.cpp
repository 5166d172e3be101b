/*
 * Builds the process domains that the runtime schedules on, and answers which domain serves a
 * priority. Constructing ProcessSystem does all the work: it fixes the mode from the runtime
 * flags, reads the options file or falls back to default options, and creates one or two domains.
 * The accessors assert that this state exists, so they may be called only while the component is
 * started.
 */
#include <pb/pb_process_system.h>

#include <pb/pb_path_trust.h>
#include <pb/pb_process.h>
#include <pb/pb_process_system_options.h>
#include <pb/pb_runtime.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_store_header.h>
#include <pb/pb_thread.h>
#include <pb/cxx/string.hpp>

#include "runtime/components.hpp"

namespace {

/// Null when there is no such file, or it cannot be read, or it holds something else. Since it sets how many workers
/// run at which priority, a file that others could have changed is not read either.
Ref<PbStore> readOptionsFile() {
    const Ref paths = pbRuntimePaths();
    Ref path = pbRuntimePathsPath(paths, PB_RUNTIME_PATH_DATA);
    if (!path) {
        return nullptr;
    }
    pbPathAppendComponentFilenameCstr(path.slot(), "pb_process.qxstore", -1);
    Ref<PbStoreHeader> header;
    const Ref store = pb___PathTrustedReadStore(path, header.slot(), nullptr);
    // The type is checked only when a header was read; without one the store is returned as it
    // came, null included. A header of another type gives null, so the caller uses defaults rather
    // than restoring foreign data.
    return !header || pbStoreHeaderIsTypeSort(header, pbProcessSystemOptionsSort()) ? store : nullptr;
}

Ref<PbProcessDomain> tryCreateDomain(const Ref<PbProcessDomainOptions>& options, const char* name, int64_t threadCount,
                                     int64_t threadPriority, bool trailOptimization) {
    return pbProcessDomainTryCreateWithFallback(options, pb::string(name), threadCount, threadPriority,
                                                trailOptimization, false);
}

struct ProcessSystem {
    // Initialized ahead of the constructor body, which branches on it.
    int64_t mode =
        pbRuntimeFlags() & PB_RUNTIME_FLAG_SERVER ? PB_PROCESS_SYSTEM_MODE_SERVER : PB_PROCESS_SYSTEM_MODE_TOOL;
    Ref<PbProcessDomain> low;
    Ref<PbProcessDomain> high;

    ProcessSystem() {
        const Ref stored = readOptionsFile();
        const Ref options = stored ? pbProcessSystemOptionsRestore(stored) : pbProcessSystemOptionsCreate();
        const int64_t processorCount = pb___ExecSystemProcessorCount();
        PB_ASSERT(processorCount > 0);

        // A server with 8 processors asks for 8 threads in each domain, so work of low priority
        // cannot occupy the workers that serve high priority.
        if (mode == PB_PROCESS_SYSTEM_MODE_SERVER) {
            low = tryCreateDomain(pbProcessSystemOptionsServerLowPriorityDomainOptions(options), "PB_LOW",
                                  processorCount, PB_THREAD_PRIORITY_NORMAL, false);
            high = tryCreateDomain(pbProcessSystemOptionsServerHighPriorityDomainOptions(options), "PB_HIGH",
                                   processorCount, PB_THREAD_PRIORITY_HIGHEST, true);
        } else {
            // Both names refer to one single-threaded domain, which is why the lookup by priority
            // needs no case for the mode.
            low = high = tryCreateDomain(pbProcessSystemOptionsToolDomainOptions(options), "PB", 1,
                                         PB_THREAD_PRIORITY_NORMAL, false);
        }
        // Creation may fail and return null. Checking here lets the lookup below hand out a domain
        // without a check of its own.
        PB_ASSERT_AS(low, "system___DomainLow");
        PB_ASSERT_AS(high, "system___DomainHigh");
    }
};

constinit pb::State<ProcessSystem> processSystem;

}  // namespace

PB_DEFINE_COMPONENT(pb___ProcessSystem, processSystem);

int64_t pb___ProcessSystemMode() {
    PB_ASSERT_AS(processSystem, "PB_PROCESS_SYSTEM_MODE_OK( system___Mode )");
    return processSystem->mode;
}

PB_NEW(PbProcessDomain) pb___ProcessSystemDomainForPriority(int64_t priority) {
    PB_ASSERT_AS(PB_PROCESS_PRIORITY_OK(priority), "PB_PROCESS_PRIORITY_OK( priority )");
    PB_ASSERT_AS(processSystem, "dom");
    // Every valid priority other than high is served by the low domain.
    return priority == PB_PROCESS_PRIORITY_HIGH ? processSystem->high : processSystem->low;
}
