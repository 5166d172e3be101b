/// Powering the appliance off, or restarting it.
#pragma once

#include <vxa_admin/vxa_admin_module.h>

enum {
    VXA_ADMIN_SHUTDOWN_TYPE_HALT,  ///< Power off.
    VXA_ADMIN_SHUTDOWN_TYPE_REBOOT,
};
#define VXA_ADMIN_SHUTDOWN_TYPE_OK(st) ((uint64_t)(st) <= VXA_ADMIN_SHUTDOWN_TYPE_REBOOT)

/// -1 if the text names no type.
VXA_ADMIN_API int64_t vxaAdminShutdownTypeFromString(PbString* pbs);
VXA_ADMIN_API PB_NEW(PbString) vxaAdminShutdownTypeToString(int64_t st);

/// Flushes the file systems and has the kernel act at once; no service is stopped first. Returns only on failure.
VXA_ADMIN_API bool vxaAdminShutdown(int64_t st);
