/// The operating system's certificate store. Linux has none, so every operation gives false or null.
#pragma once

#include <cry/cry_x509_certificates.h>
#include <pb/pb_buffer.h>
#include <vxa_admin/vxa_admin_module.h>

enum {
    VXA_ADMIN_CERTIFICATE_STORE_USER_CURRENT_USER,
    VXA_ADMIN_CERTIFICATE_STORE_USER_LOCAL_MACHINE,
};
#define VXA_ADMIN_CERTIFICATE_STORE_USER_OK(usr) ((uint64_t)(usr) <= VXA_ADMIN_CERTIFICATE_STORE_USER_LOCAL_MACHINE)

/// -1 if the text names no user.
VXA_ADMIN_API int64_t vxaAdminCertificateStoreUserFromString(PbString* pbs);
VXA_ADMIN_API PB_NEW(PbString) vxaAdminCertificateStoreUserToString(int64_t usr);

enum {
    VXA_ADMIN_CERTIFICATE_STORE_LOCATION_PERSONAL,
    VXA_ADMIN_CERTIFICATE_STORE_LOCATION_TRUSTED,
};
#define VXA_ADMIN_CERTIFICATE_STORE_LOCATION_OK(loc) ((uint64_t)(loc) <= VXA_ADMIN_CERTIFICATE_STORE_LOCATION_TRUSTED)

/// -1 if the text names no location.
VXA_ADMIN_API int64_t vxaAdminCertificateStoreLocationFromString(PbString* pbs);
VXA_ADMIN_API PB_NEW(PbString) vxaAdminCertificateStoreLocationToString(int64_t loc);

VXA_ADMIN_API bool vxaAdminCertificateStoreAdd(int64_t user, int64_t location, CryX509Certificate* certificate);
VXA_ADMIN_API bool vxaAdminCertificateStoreAddPkcs12(int64_t user, int64_t location, PbBuffer* pkcs12,
                                                     PbString* optionalPassword);
VXA_ADMIN_API bool vxaAdminCertificateStoreDelete(int64_t user, int64_t location, PbBuffer* hash);
VXA_ADMIN_API PB_NEW(CryX509Certificates) vxaAdminCertificateStoreTryEnum(int64_t user, int64_t location,
                                                                          PbString* optionalSubject);
