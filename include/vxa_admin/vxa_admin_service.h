/// The services of systemd. Each function runs systemctl, and blocks until it has ended.
///
/// A name is the unit's without ".service": letters, digits and any of ":-_.@", with no "-" in front. Any other names
/// no service. The length -1 means up to the NUL.
#pragma once

#include <vxa_admin/vxa_admin_module.h>

enum {
    VXA_ADMIN_SERVICE_STATE_ENABLED = 0x1,  ///< It starts with the system.
    VXA_ADMIN_SERVICE_STATE_STARTED = 0x2,
};

VXA_ADMIN_API int64_t vxaAdminServiceStateNormalize(int64_t state);
VXA_ADMIN_API int64_t vxaAdminServiceStateFromString(PbString* text);
VXA_ADMIN_API PB_NEW(PbString) vxaAdminServiceStateToString(int64_t state);

/// -1 for a service that is not known.
VXA_ADMIN_API int64_t vxaAdminServiceState(PbString* name);
VXA_ADMIN_API int64_t vxaAdminServiceStateCstr(const char* name, int64_t length);

/// Unless the service is in that state, starts or stops it and then enables or disables it.
VXA_ADMIN_API bool vxaAdminSetServiceState(PbString* name, int64_t target);
VXA_ADMIN_API bool vxaAdminSetServiceStateCstr(const char* name, int64_t length, int64_t target);

/// Sends SIGKILL to the main process. False if the service is not running.
VXA_ADMIN_API bool vxaAdminKillService(PbString* name);
VXA_ADMIN_API bool vxaAdminKillServiceCstr(const char* name, int64_t length);
