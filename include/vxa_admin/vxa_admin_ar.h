/// An archive in the common Unix ar format, read whole into memory; immutable.
///
/// Its members are in the order of their identifiers, and of two with one identifier only the later is kept. The
/// symbol and long-name tables of particular dialects get no special treatment.
#pragma once

#include <vxa_admin/vxa_admin_ar_file.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminAr, vxaAdminAr);

/// Null unless the source begins like an archive. A member that cannot be read ends the list, and shows only in the
/// trace. The anchor may be null.
VXA_ADMIN_API PB_NEW(VxaAdminAr) vxaAdminArTryCreateFromByteSource(PbByteSource* bs, TrAnchor* anchor);

VXA_ADMIN_API int64_t vxaAdminArLength(VxaAdminAr* ar);
VXA_ADMIN_API PB_NEW(PbVector) vxaAdminArFileNames(VxaAdminAr* ar);
VXA_ADMIN_API PB_NEW(PbVector) vxaAdminArFiles(VxaAdminAr* ar);
VXA_ADMIN_API PB_NEW(VxaAdminArFile) vxaAdminArFileAt(VxaAdminAr* ar, int64_t index);
/// Null if there is no such member.
VXA_ADMIN_API PB_NEW(VxaAdminArFile) vxaAdminArFileByName(VxaAdminAr* ar, PbString* identifier);
