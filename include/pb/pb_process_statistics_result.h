/// The answer to a query: families in the order of their names. A copy-on-write value.
#pragma once

#include <pb/pb_process_statistics_family.h>

PB_DECLARE_CLASS(PB_API, PbProcessStatisticsResult, pbProcessStatisticsResult);

PB_API PB_NEW(PbProcessStatisticsResult) pbProcessStatisticsResultCreate(void);
PB_API PB_NEW(PbProcessStatisticsResult) pbProcessStatisticsResultCreateFrom(PbProcessStatisticsResult* source);

PB_API PB_NEW(PbStore) pbProcessStatisticsResultStore(PbProcessStatisticsResult* result);
/// Skips the families that do not restore.
PB_API PB_NEW(PbProcessStatisticsResult) pbProcessStatisticsResultRestore(PbStore* store);

PB_API int64_t pbProcessStatisticsResultFamiliesLength(PbProcessStatisticsResult* result);
PB_API PB_NEW(PbString) pbProcessStatisticsResultFamilyNameAt(PbProcessStatisticsResult* result, int64_t index);
PB_API PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsResultFamilyAt(PbProcessStatisticsResult* result,
                                                                           int64_t index);
PB_API PB_NEW(PbVector) pbProcessStatisticsResultFamiliesVector(PbProcessStatisticsResult* result);
PB_API bool pbProcessStatisticsResultHasFamily(PbProcessStatisticsResult* result, PbString* name);

/// Replaces a family of the same name.
PB_API void pbProcessStatisticsResultSetFamily(PbProcessStatisticsResult** result, PbProcessStatisticsFamily* family);
PB_API void pbProcessStatisticsResultDelFamily(PbProcessStatisticsResult** result, PbString* name);
PB_API void pbProcessStatisticsResultClearFamilies(PbProcessStatisticsResult** result);
PB_API void pbProcessStatisticsResultSetFamiliesVector(PbProcessStatisticsResult** result, PbVector* vec);
