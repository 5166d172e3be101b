/// The parameters of the remote job "systemUpdate"; a copy-on-write value.
#pragma once

#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRexecFunctionSystemUpdateOptions, vxaAdminRexecFunctionSystemUpdateOptions);

/// The initiator must not be empty.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionSystemUpdateOptions) vxaAdminRexecFunctionSystemUpdateOptionsCreate(
    PbString* initiator);
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionSystemUpdateOptions) vxaAdminRexecFunctionSystemUpdateOptionsCreateFrom(
    VxaAdminRexecFunctionSystemUpdateOptions* source);

/// The key is "initiator".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminRexecFunctionSystemUpdateOptionsStore(
    VxaAdminRexecFunctionSystemUpdateOptions* options);
/// Null if the initiator is missing or empty.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionSystemUpdateOptions) vxaAdminRexecFunctionSystemUpdateOptionsTryRestore(
    PbStore* store);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecFunctionSystemUpdateOptionsInitiator(
    VxaAdminRexecFunctionSystemUpdateOptions* options);
VXA_ADMIN_API void vxaAdminRexecFunctionSystemUpdateOptionsSetInitiator(
    VxaAdminRexecFunctionSystemUpdateOptions** options, PbString* initiator);
