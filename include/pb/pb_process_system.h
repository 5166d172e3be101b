/// The standard process domains, which exist while the runtime is started. The file pb_process.qxstore in the data
/// directory, a stored PbProcessSystemOptions, overrides their settings; it is read once, at start-up.
#pragma once

#include <pb/pb_process_domain.h>

enum {
    PB_PROCESS_SYSTEM_MODE_TOOL = 0,    ///< The domain PB, with one worker, serves both priorities.
    PB_PROCESS_SYSTEM_MODE_SERVER = 1,  ///< PB_LOW and PB_HIGH have a worker for each processor.
};
#define PB_PROCESS_SYSTEM_MODE_OK(mode) \
    ((mode) >= PB_PROCESS_SYSTEM_MODE_TOOL && (mode) <= PB_PROCESS_SYSTEM_MODE_SERVER)

/// From a mode's name or number; -1 for any other text.
PB_API int64_t pbProcessSystemModeFromString(PbString* text);
PB_API PB_NEW(PbString) pbProcessSystemModeToString(int64_t mode);

PB_API int64_t pb___ProcessSystemMode(void);
PB_API PB_NEW(PbProcessDomain) pb___ProcessSystemDomainForPriority(int64_t priority);
