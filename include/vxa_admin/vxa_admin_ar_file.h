/// A member of an ar archive; immutable.
#pragma once

#include <pb/pb_byte_source.h>
#include <pb/pb_time.h>
#include <tr/tr.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminArFile, vxaAdminArFile);

/// Reads the member at the source's position. Null at the source's end, and for a member that is malformed or cut
/// short. The anchor may be null.
VXA_ADMIN_API PB_NEW(VxaAdminArFile) vxaAdminArFileTryCreateFromByteSource(PbByteSource* bs, TrAnchor* anchor);

/// As the archive has it, with any trailing "/". It can be any text, so check it before using it as a file name.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminArFileIdentifier(VxaAdminArFile* af);
/// Null if the archive's value is not a time.
VXA_ADMIN_API PB_NEW(PbTime) vxaAdminArFileModificationTimestamp(VxaAdminArFile* af);
VXA_ADMIN_API int64_t vxaAdminArFileOwnerId(VxaAdminArFile* af);
VXA_ADMIN_API int64_t vxaAdminArFileGroupId(VxaAdminArFile* af);
VXA_ADMIN_API int64_t vxaAdminArFileSize(VxaAdminArFile* af);
VXA_ADMIN_API PB_NEW(PbBuffer) vxaAdminArFileData(VxaAdminArFile* af);
