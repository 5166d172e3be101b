#pragma once

#include <pb/pb_string.h>
#include <pb/cxx/ref.hpp>

#include <atomic>
#include <vector>

#include "exec/process_thread.hpp"
#include "exec/timer_service.hpp"

namespace pb {

/// The workers of one domain. A process is queued at its home worker, which runs it after what it already holds. But
/// a worker may be in one long run, a step that computes or a handler that blocks, while others are free. So whenever
/// something is left waiting behind a run, the crew looks at its workers soon after, and again while anything waits:
/// one found in the same run as at the look before is stuck. What waits for it goes to the others, idle ones first,
/// and so do the processes scheduled to it until the run ends. Idle, the crew sets no alarm.
class WorkerCrew {
public:
    /// How often the crew looks while something waits, and so the shortest run that counts as long.
    static constexpr int64_t lookEveryMs = 10;

    WorkerCrew();
    WorkerCrew(const WorkerCrew&) = delete;
    /// Halts the workers in their order.
    ~WorkerCrew();

    /// Names the workers after the domain, each with its index.
    bool tryStart(PbString* domainName, int64_t count, int64_t threadPriority, int64_t domainToken);
    int64_t size() const { return std::ssize(workers_); }

    /// To the home worker that the hint picks, unless that one is stuck.
    void schedule(int64_t threadHint, PbExecListItem* item);
    /// Something waits behind a run, or may soon.
    void noteWaiting();

private:
    static int64_t look(void* crew);
    int64_t look();
    /// Whether any of the items may wait behind a run.
    bool handOut(PbExecList& items, size_t from);
    ProcessThread* firstNotStuckAfter(size_t index) const;

    std::vector<Ref<ProcessThread>> workers_;
    std::vector<uint64_t> seenRuns_;         ///< By the last look.
    std::vector<ProcessThread*> receivers_;  ///< The look's own, kept so that it allocates nothing.
    std::atomic<bool> watched_ = false;      ///< A look is due.
    TimerAlarm alarm_{.fire = look, .context = this};
};

}  // namespace pb
