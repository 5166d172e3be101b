/// The sum of some intervals; a copy-on-write value.
#pragma once

#include <pb/pb_process_statistics_interval.h>

PB_DECLARE_CLASS(PB_API, PbProcessStatisticsGroup, pbProcessStatisticsGroup);

/// All zeros.
PB_API PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsGroupCreate(void);
PB_API PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsGroupCreateFrom(PbProcessStatisticsGroup* source);
/// No figure may be negative, and no maximum above its total.
PB_API PB_NEW(PbProcessStatisticsGroup) pb___ProcessStatisticsGroupCreate(int64_t count, int64_t executions,
                                                                          int64_t latencyTotal, int64_t latencyMax,
                                                                          int64_t runtimeTotal, int64_t runtimeMax);

PB_API PB_NEW(PbStore) pbProcessStatisticsGroupStore(PbProcessStatisticsGroup* group);
/// Null when a figure is missing or invalid.
PB_API PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsGroupTryRestore(PbStore* store);

/// Adds the interval; the sums saturate.
PB_API void pbProcessStatisticsGroupAccumulate(PbProcessStatisticsGroup** group, PbProcessStatisticsInterval* interval);

/// The number of intervals.
PB_API int64_t pbProcessStatisticsGroupCount(PbProcessStatisticsGroup* group);
PB_API int64_t pbProcessStatisticsGroupExecutions(PbProcessStatisticsGroup* group);
PB_API int64_t pbProcessStatisticsGroupLatencyTotal(PbProcessStatisticsGroup* group);
PB_API int64_t pbProcessStatisticsGroupLatencyMax(PbProcessStatisticsGroup* group);
PB_API int64_t pbProcessStatisticsGroupRuntimeTotal(PbProcessStatisticsGroup* group);
PB_API int64_t pbProcessStatisticsGroupRuntimeMax(PbProcessStatisticsGroup* group);

/// For each run, rounded down; 0 without runs.
PB_API int64_t pbProcessStatisticsGroupLatencyAverage(PbProcessStatisticsGroup* group);
PB_API int64_t pbProcessStatisticsGroupRuntimeAverage(PbProcessStatisticsGroup* group);
