/// A named pool of 1 to 128 worker threads of one priority. The workers end with the domain's last reference, and
/// every process holds one.
#pragma once

#include <pb/pb_process_domain_options.h>

PB_DECLARE_CLASS(PB_API, PbProcessDomain, pbProcessDomain);

/// A running domain with an upper-case name, or null when a worker does not start. The fallbacks stand in for what
/// the options leave unset.
PB_API PB_NEW(PbProcessDomain) pbProcessDomainTryCreateWithFallback(PbProcessDomainOptions* options, PbString* name,
                                                                    int64_t fallbackThreadCount,
                                                                    int64_t fallbackThreadPriority,
                                                                    bool fallbackTrailOptimization,
                                                                    bool fallbackMaintainStatistics);
/// Falls back on one worker of normal priority, without trail optimisation or statistics.
PB_API PB_NEW(PbProcessDomain) pbProcessDomainTryCreate(PbProcessDomainOptions* options, PbString* name);

PB_API PB_NEW(PbProcessDomainOptions) pbProcessDomainOptions(PbProcessDomain* domain);
PB_API PB_NEW(PbString) pbProcessDomainName(PbProcessDomain* domain);

/// The values in effect.
PB_API int64_t pbProcessDomainThreadCount(PbProcessDomain* domain);
PB_API int64_t pbProcessDomainThreadPriority(PbProcessDomain* domain);
PB_API bool pbProcessDomainTrailOptimization(PbProcessDomain* domain);
PB_API bool pbProcessDomainMaintainStatistics(PbProcessDomain* domain);
