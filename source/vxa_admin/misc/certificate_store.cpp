#include <vxa_admin/vxa_admin_certificate_store.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name userNames[] = {
    PB_NAME(VXA_ADMIN_CERTIFICATE_STORE_USER_CURRENT_USER),
    PB_NAME(VXA_ADMIN_CERTIFICATE_STORE_USER_LOCAL_MACHINE),
};
constinit pb::EnumTable userTable{userNames};

constexpr pb::Name locationNames[] = {
    PB_NAME(VXA_ADMIN_CERTIFICATE_STORE_LOCATION_PERSONAL),
    PB_NAME(VXA_ADMIN_CERTIFICATE_STORE_LOCATION_TRUSTED),
};
constinit pb::EnumTable locationTable{locationNames};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___CertificateStoreUser, userTable);
PB_DEFINE_COMPONENT(vxaAdmin___CertificateStoreLocation, locationTable);

PB_DEFINE_CHECKED_NAMES(
    vxaAdminCertificateStoreUserFromString,
    vxaAdminCertificateStoreUserToString,
    userTable,
    VXA_ADMIN_CERTIFICATE_STORE_USER_OK,
    "VXA_ADMIN_CERTIFICATE_STORE_USER_OK( usr )");

PB_DEFINE_CHECKED_NAMES(
    vxaAdminCertificateStoreLocationFromString,
    vxaAdminCertificateStoreLocationToString,
    locationTable,
    VXA_ADMIN_CERTIFICATE_STORE_LOCATION_OK,
    "VXA_ADMIN_CERTIFICATE_STORE_LOCATION_OK( loc )");

bool vxaAdminCertificateStoreAdd(int64_t, int64_t, CryX509Certificate*) {
    return false;
}

bool vxaAdminCertificateStoreAddPkcs12(int64_t, int64_t, PbBuffer*, PbString*) {
    return false;
}

bool vxaAdminCertificateStoreDelete(int64_t, int64_t, PbBuffer*) {
    return false;
}

PB_NEW(CryX509Certificates) vxaAdminCertificateStoreTryEnum(int64_t, int64_t, PbString*) {
    return nullptr;
}
