#pragma once

#include <pb/pb_process.h>
#include <pb/cxx/lock.hpp>

#include "exec/execution_counters.hpp"

namespace pb {

/// Counts the runs of one process. Only the processes of a domain that maintains statistics have one.
class ProcessRecorder {
public:
    ProcessRecorder();

    void scheduled();
    void started(int64_t runStart);
    void finished();
    void halted();

    Ref<PbProcessStatistics> gather(PbProcess* process, int64_t flags);

private:
    struct Stretch {
        int64_t begin;
        ExecutionCounters counters;
    };

    Lock lock_;
    int64_t scheduledSince_ = -1;
    int64_t executingSince_ = -1;
    Stretch sinceCreation_;
    Stretch sinceReset_;
};

}  // namespace pb
