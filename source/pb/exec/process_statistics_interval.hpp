#pragma once

#include <pb/pb_process_statistics_interval.h>
#include <pb/cxx/object.hpp>

#include "exec/execution_counters.hpp"

struct PbProcessStatisticsInterval : pb::Object<PbProcessStatisticsInterval> {
    int64_t beginTimestamp;
    int64_t endTimestamp;
    pb::ExecutionCounters counters;
};

Ref<PbProcessStatisticsInterval> pb___ProcessStatisticsIntervalCreateWithStats(int64_t beginTimestamp,
                                                                               int64_t endTimestamp,
                                                                               const pb::ExecutionCounters& counters);
