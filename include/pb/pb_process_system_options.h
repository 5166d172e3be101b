/// The options of the three standard process domains, copy-on-write.
#pragma once

#include <pb/pb_process_domain_options.h>

PB_DECLARE_CLASS(PB_API, PbProcessSystemOptions, pbProcessSystemOptions);

/// With nothing set for any domain.
PB_API PB_NEW(PbProcessSystemOptions) pbProcessSystemOptionsCreate(void);
PB_API PB_NEW(PbProcessSystemOptions) pbProcessSystemOptionsCreateFrom(PbProcessSystemOptions* source);

PB_API PB_NEW(PbStore) pbProcessSystemOptionsStore(PbProcessSystemOptions* options);
/// Leaves unset what is missing or invalid.
PB_API PB_NEW(PbProcessSystemOptions) pbProcessSystemOptionsRestore(PbStore* store);

/// The domain PB.
PB_API PB_NEW(PbProcessDomainOptions) pbProcessSystemOptionsToolDomainOptions(PbProcessSystemOptions* options);
PB_API void pbProcessSystemOptionsToolSetDomainOptions(PbProcessSystemOptions** options,
                                                       PbProcessDomainOptions* domainOptions);

/// The domain PB_LOW.
PB_API PB_NEW(PbProcessDomainOptions) pbProcessSystemOptionsServerLowPriorityDomainOptions(
    PbProcessSystemOptions* options);
PB_API void pbProcessSystemOptionsServerSetLowPriorityDomainOptions(PbProcessSystemOptions** options,
                                                                    PbProcessDomainOptions* domainOptions);

/// The domain PB_HIGH.
PB_API PB_NEW(PbProcessDomainOptions) pbProcessSystemOptionsServerHighPriorityDomainOptions(
    PbProcessSystemOptions* options);
PB_API void pbProcessSystemOptionsServerSetHighPriorityDomainOptions(PbProcessSystemOptions** options,
                                                                     PbProcessDomainOptions* domainOptions);
