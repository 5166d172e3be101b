#include "exec/process_recorder.hpp"

#include <pb/pb_process_statistics.h>

#include "exec/process_statistics_interval.hpp"
#include "sys/timestamp.hpp"

namespace pb {

ProcessRecorder::ProcessRecorder() : sinceCreation_{pb___Timestamp()}, sinceReset_(sinceCreation_) {}

void ProcessRecorder::scheduled() {
    LockGuard guard(&lock_);
    scheduledSince_ = pb___Timestamp();
}

void ProcessRecorder::started(int64_t runStart) {
    LockGuard guard(&lock_);
    executingSince_ = runStart;
}

void ProcessRecorder::finished() {
    LockGuard guard(&lock_);
    const auto run = ExecutionCounters::ofOneRun(pbTimestampDiff(executingSince_, scheduledSince_),
                                                 pbTimestampDiff(pb___Timestamp(), executingSince_));
    sinceCreation_.counters.accumulate(run);
    sinceReset_.counters.accumulate(run);
    scheduledSince_ = executingSince_ = -1;
}

void ProcessRecorder::halted() {
    LockGuard guard(&lock_);
    scheduledSince_ = executingSince_ = -1;
}

Ref<PbProcessStatistics> ProcessRecorder::gather(PbProcess* process, int64_t flags) {
    const bool withCreation = flags & PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_CREATION;
    const bool withReset = flags & PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET;

    LockGuard guard(&lock_);
    const int64_t now = pb___Timestamp();
    const int64_t scheduledSince = scheduledSince_;
    const int64_t executingSince = executingSince_;
    const Stretch sinceCreation = sinceCreation_;
    const Stretch sinceReset = sinceReset_;
    if (withReset && (flags & PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET_RESET)) {
        sinceReset_ = {now};
    }
    guard.leave();

    const auto untilNow = [now](const Stretch& stretch) {
        return pb___ProcessStatisticsIntervalCreateWithStats(stretch.begin, now, stretch.counters);
    };
    const Ref identifier = pbProcessIdentifier(process);
    const Ref domain = pbProcessDomain(process);
    const Ref domainName = pbProcessDomainName(domain);
    return pb___ProcessStatisticsCreate(
        identifier, domainName, pb___ProcessHomeWorker(process), now, sinceCreation.begin, scheduledSince,
        executingSince, withCreation ? untilNow(sinceCreation) : nullptr, withReset ? untilNow(sinceReset) : nullptr);
}

}  // namespace pb
