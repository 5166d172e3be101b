/// The results of a package installation or a system update that are not a command's exit status.
#pragma once

#include <stdint.h>

/// The package could not be found or stored, or a signal ended the command.
#define VXA_ADMIN_JOB_RESULT_FAILED INT64_C(-1)
#define VXA_ADMIN_JOB_RESULT_BAD_SIGNATURE INT64_C(-3)
/// A command could not be put together or started.
#define VXA_ADMIN_JOB_RESULT_CANNOT_START INT64_MAX
#define VXA_ADMIN_JOB_RESULT_ABORTED INT64_MIN
