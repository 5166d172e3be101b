/// What one read of a remote job brings: lines of its output, or its exit value. A copy-on-write value.
#pragma once

#include <pb/pb_store.h>
#include <pb/pb_vector.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRexecReadResult, vxaAdminRexecReadResult);

VXA_ADMIN_API PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultCreate(void);
VXA_ADMIN_API PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultCreateFrom(VxaAdminRexecReadResult* source);
VXA_ADMIN_API PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultCreateFromOutput(PbVector* lines);
VXA_ADMIN_API PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultCreateFromExitValue(int64_t value);

/// The list "output", unless there are no lines, and "exitValue".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminRexecReadResultStore(VxaAdminRexecReadResult* result);
/// Passes over what is missing or invalid.
VXA_ADMIN_API PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultRestore(PbStore* store);

/// Strings, the oldest first.
VXA_ADMIN_API PB_NEW(PbVector) vxaAdminRexecReadResultOutput(VxaAdminRexecReadResult* result);
VXA_ADMIN_API bool vxaAdminRexecReadResultHasOutput(VxaAdminRexecReadResult* result);
VXA_ADMIN_API void vxaAdminRexecReadResultSetOutput(VxaAdminRexecReadResult** result, PbVector* output);
VXA_ADMIN_API void vxaAdminRexecReadResultDelOutput(VxaAdminRexecReadResult** result);

/// 0 when there is none.
VXA_ADMIN_API int64_t vxaAdminRexecReadResultExitValue(VxaAdminRexecReadResult* result);
VXA_ADMIN_API bool vxaAdminRexecReadResultHasExitValue(VxaAdminRexecReadResult* result);
VXA_ADMIN_API void vxaAdminRexecReadResultSetExitValue(VxaAdminRexecReadResult** result, int64_t value);
VXA_ADMIN_API void vxaAdminRexecReadResultDelExitValue(VxaAdminRexecReadResult** result);
