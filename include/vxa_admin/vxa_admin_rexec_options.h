/// Which job a server is to run remotely, and with what; a copy-on-write value.
#pragma once

#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRexecOptions, vxaAdminRexecOptions);

/// The command is the name of a function backend, such as "packageInstall" or "systemUpdate".
VXA_ADMIN_API PB_NEW(VxaAdminRexecOptions) vxaAdminRexecOptionsCreate(PbString* command);
VXA_ADMIN_API PB_NEW(VxaAdminRexecOptions) vxaAdminRexecOptionsCreateFrom(VxaAdminRexecOptions* source);

/// The keys are "command", "parameters" and "requestTimeout".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminRexecOptionsStore(VxaAdminRexecOptions* options, bool full);
/// Null without a command. Passes over whatever else is missing or invalid.
VXA_ADMIN_API PB_NEW(VxaAdminRexecOptions) vxaAdminRexecOptionsTryRestore(PbStore* store);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecOptionsCommand(VxaAdminRexecOptions* options);
VXA_ADMIN_API void vxaAdminRexecOptionsSetCommand(VxaAdminRexecOptions** options, PbString* command);

VXA_ADMIN_API PB_NEW(PbStore) vxaAdminRexecOptionsParameters(VxaAdminRexecOptions* options);
VXA_ADMIN_API bool vxaAdminRexecOptionsHasParameters(VxaAdminRexecOptions* options);
VXA_ADMIN_API void vxaAdminRexecOptionsSetParameters(VxaAdminRexecOptions** options, PbStore* parameters);
VXA_ADMIN_API void vxaAdminRexecOptionsDelParameters(VxaAdminRexecOptions** options);

/// How long the server collects a running job's output before it answers a read: 0 or more, by default 2000.
VXA_ADMIN_API int64_t vxaAdminRexecOptionsRequestTimeout(VxaAdminRexecOptions* options);
VXA_ADMIN_API bool vxaAdminRexecOptionsRequestTimeoutDefault(VxaAdminRexecOptions* options);
VXA_ADMIN_API void vxaAdminRexecOptionsSetRequestTimeout(VxaAdminRexecOptions** options, int64_t milliseconds);
VXA_ADMIN_API void vxaAdminRexecOptionsSetRequestTimeoutDefault(VxaAdminRexecOptions** options);
