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

int64_t vxaAdminCertificateStoreUserFromString(PbString* pbs) {
    PB_ASSERT(pbs);
    return userTable.parse(pbs);
}

PB_NEW(PbString) vxaAdminCertificateStoreUserToString(int64_t usr) {
    PB_ASSERT_AS(VXA_ADMIN_CERTIFICATE_STORE_USER_OK(usr), "VXA_ADMIN_CERTIFICATE_STORE_USER_OK( usr )");
    return userTable.generate(usr);
}

int64_t vxaAdminCertificateStoreLocationFromString(PbString* pbs) {
    PB_ASSERT(pbs);
    return locationTable.parse(pbs);
}

PB_NEW(PbString) vxaAdminCertificateStoreLocationToString(int64_t loc) {
    PB_ASSERT_AS(VXA_ADMIN_CERTIFICATE_STORE_LOCATION_OK(loc), "VXA_ADMIN_CERTIFICATE_STORE_LOCATION_OK( loc )");
    return locationTable.generate(loc);
}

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
