/// Asks for the statistics of the processes in all domains that maintain them. A copy-on-write value.
#pragma once

#include <pb/pb_process_statistics_flags.h>
#include <pb/pb_process_statistics_result.h>

PB_DECLARE_CLASS(PB_API, PbProcessStatisticsQuery, pbProcessStatisticsQuery);

/// With the default flags, which are all of them: executing it resets the since-reset counters.
PB_API PB_NEW(PbProcessStatisticsQuery) pbProcessStatisticsQueryCreate(void);
PB_API PB_NEW(PbProcessStatisticsQuery) pbProcessStatisticsQueryCreateFrom(PbProcessStatisticsQuery* source);

/// Default flags are written only in the full form.
PB_API PB_NEW(PbStore) pbProcessStatisticsQueryStore(PbProcessStatisticsQuery* query, bool full);
PB_API PB_NEW(PbProcessStatisticsQuery) pbProcessStatisticsQueryRestore(PbStore* store);

PB_API int64_t pbProcessStatisticsQueryFlags(PbProcessStatisticsQuery* query);
PB_API bool pbProcessStatisticsQueryFlagsDefault(PbProcessStatisticsQuery* query);
/// Keeps them normalised.
PB_API void pbProcessStatisticsQuerySetFlags(PbProcessStatisticsQuery** query, int64_t flags);
PB_API void pbProcessStatisticsQuerySetFlagsDefault(PbProcessStatisticsQuery** query);

/// The result has a family for every name that such a process has ever had, whatever the flags.
PB_API PB_NEW(PbProcessStatisticsResult) pbProcessStatisticsQueryExecute(PbProcessStatisticsQuery* query);
