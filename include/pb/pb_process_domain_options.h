/// The settings of a process domain, copy-on-write. Each may be unset, and then reads as -1 or false.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbProcessDomainOptions, pbProcessDomainOptions);

PB_API PB_NEW(PbProcessDomainOptions) pbProcessDomainOptionsCreate(void);
PB_API PB_NEW(PbProcessDomainOptions) pbProcessDomainOptionsCreateFrom(PbProcessDomainOptions* source);

/// Writes the settings that are set.
PB_API PB_NEW(PbStore) pbProcessDomainOptionsStore(PbProcessDomainOptions* options);
/// Leaves unset what is missing or invalid.
PB_API PB_NEW(PbProcessDomainOptions) pbProcessDomainOptionsRestore(PbStore* store);

/// At least 1.
PB_API int64_t pbProcessDomainOptionsThreadCount(PbProcessDomainOptions* options);
PB_API bool pbProcessDomainOptionsHasThreadCount(PbProcessDomainOptions* options);
PB_API void pbProcessDomainOptionsSetThreadCount(PbProcessDomainOptions** options, int64_t count);
PB_API void pbProcessDomainOptionsDelThreadCount(PbProcessDomainOptions** options);

/// A PB_THREAD_PRIORITY.
PB_API int64_t pbProcessDomainOptionsThreadPriority(PbProcessDomainOptions* options);
PB_API bool pbProcessDomainOptionsHasThreadPriority(PbProcessDomainOptions* options);
PB_API void pbProcessDomainOptionsSetThreadPriority(PbProcessDomainOptions** options, int64_t priority);
PB_API void pbProcessDomainOptionsDelThreadPriority(PbProcessDomainOptions** options);

/// What a process schedules in its own domain runs on the same worker, with no lock and no wake-up.
PB_API bool pbProcessDomainOptionsTrailOptimization(PbProcessDomainOptions* options);
PB_API bool pbProcessDomainOptionsHasTrailOptimization(PbProcessDomainOptions* options);
PB_API void pbProcessDomainOptionsSetTrailOptimization(PbProcessDomainOptions** options, bool enabled);
PB_API void pbProcessDomainOptionsDelTrailOptimization(PbProcessDomainOptions** options);

/// The processes count their runs (see pb_process_statistics_query.h).
PB_API bool pbProcessDomainOptionsMaintainStatistics(PbProcessDomainOptions* options);
PB_API bool pbProcessDomainOptionsHasMaintainStatistics(PbProcessDomainOptions* options);
PB_API void pbProcessDomainOptionsSetMaintainStatistics(PbProcessDomainOptions** options, bool enabled);
PB_API void pbProcessDomainOptionsDelMaintainStatistics(PbProcessDomainOptions** options);
