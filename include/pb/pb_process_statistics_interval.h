/// The runs of one process over a stretch of time; an immutable value. Times are monotonic milliseconds. A run's
/// latency is the time from being scheduled to starting, its runtime the time in the process function.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbProcessStatisticsInterval, pbProcessStatisticsInterval);

/// No figure may be negative, and no maximum above its total.
PB_API PB_NEW(PbProcessStatisticsInterval) pb___ProcessStatisticsIntervalCreate(
    int64_t beginTimestamp, int64_t endTimestamp, int64_t executions, int64_t latencyTotal, int64_t latencyMax,
    int64_t runtimeTotal, int64_t runtimeMax);

PB_API PB_NEW(PbStore) pbProcessStatisticsIntervalStore(PbProcessStatisticsInterval* interval);
/// Null when a figure is missing or invalid.
PB_API PB_NEW(PbProcessStatisticsInterval) pbProcessStatisticsIntervalTryRestore(PbStore* store);

PB_API int64_t pbProcessStatisticsIntervalBeginTimestamp(PbProcessStatisticsInterval* interval);
PB_API int64_t pbProcessStatisticsIntervalEndTimestamp(PbProcessStatisticsInterval* interval);
PB_API int64_t pbProcessStatisticsIntervalExecutions(PbProcessStatisticsInterval* interval);
PB_API int64_t pbProcessStatisticsIntervalLatencyTotal(PbProcessStatisticsInterval* interval);
PB_API int64_t pbProcessStatisticsIntervalLatencyMax(PbProcessStatisticsInterval* interval);
PB_API int64_t pbProcessStatisticsIntervalRuntimeTotal(PbProcessStatisticsInterval* interval);
PB_API int64_t pbProcessStatisticsIntervalRuntimeMax(PbProcessStatisticsInterval* interval);

/// For each run, rounded down; 0 without runs.
PB_API int64_t pbProcessStatisticsIntervalLatencyAverage(PbProcessStatisticsInterval* interval);
PB_API int64_t pbProcessStatisticsIntervalRuntimeAverage(PbProcessStatisticsInterval* interval);
/// For a stretch shorter than a second, the number of runs itself.
PB_API int64_t pbProcessStatisticsIntervalExecutionsPerSecond(PbProcessStatisticsInterval* interval);
