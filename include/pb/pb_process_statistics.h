/// A snapshot of one process, from `pbProcessTryGatherStatistics` or a query. Times are monotonic milliseconds.
#pragma once

#include <pb/pb_identifier.h>
#include <pb/pb_process_statistics_flags.h>
#include <pb/pb_process_statistics_interval.h>

PB_DECLARE_CLASS(PB_API, PbProcessStatistics, pbProcessStatistics);

PB_API PB_NEW(PbProcessStatistics) pb___ProcessStatisticsCreate(
    PbIdentifier* identifier, PbString* domainName, int64_t threadHint, int64_t captureTimestamp,
    int64_t creationTimestamp, int64_t optionalScheduledSinceTimestamp, int64_t optionalExecutingSinceTimestamp,
    PbProcessStatisticsInterval* optionalIntervalSinceCreation,
    PbProcessStatisticsInterval* optionalIntervalSinceReset);
PB_API PB_NEW(PbProcessStatistics) pb___ProcessStatisticsCreateFrom(PbProcessStatistics* source);

PB_API PB_NEW(PbStore) pbProcessStatisticsStore(PbProcessStatistics* statistics);
/// Null when a field is invalid, or a required one missing.
PB_API PB_NEW(PbProcessStatistics) pbProcessStatisticsTryRestore(PbStore* store);

PB_API PB_NEW(PbIdentifier) pbProcessStatisticsIdentifier(PbProcessStatistics* statistics);
PB_API PB_NEW(PbString) pbProcessStatisticsDomainName(PbProcessStatistics* statistics);
/// The index of the process's home worker.
PB_API int64_t pbProcessStatisticsThreadHint(PbProcessStatistics* statistics);
PB_API int64_t pbProcessStatisticsCaptureTimestamp(PbProcessStatistics* statistics);
PB_API int64_t pbProcessStatisticsCreationTimestamp(PbProcessStatistics* statistics);

/// -1 while the process is idle.
PB_API int64_t pbProcessStatisticsScheduledSinceTimestamp(PbProcessStatistics* statistics);
PB_API bool pbProcessStatisticsHasScheduledSinceTimestamp(PbProcessStatistics* statistics);
/// -1 unless it is running.
PB_API int64_t pbProcessStatisticsExecutingSinceTimestamp(PbProcessStatistics* statistics);
PB_API bool pbProcessStatisticsHasExecutingSinceTimestamp(PbProcessStatistics* statistics);

/// Each is null unless it was asked for.
PB_API PB_NEW(PbProcessStatisticsInterval) pbProcessStatisticsIntervalSinceCreation(PbProcessStatistics* statistics);
PB_API bool pbProcessStatisticsHasIntervalSinceCreation(PbProcessStatistics* statistics);
PB_API PB_NEW(PbProcessStatisticsInterval) pbProcessStatisticsIntervalSinceReset(PbProcessStatistics* statistics);
PB_API bool pbProcessStatisticsHasIntervalSinceReset(PbProcessStatistics* statistics);

/// Drops the intervals that the flags do not ask for; copy-on-write.
PB_API void pb___ProcessStatisticsDelExtraInformation(PbProcessStatistics** statistics, int64_t flags);
