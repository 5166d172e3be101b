#include <cry/cry_x509_identity.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct CryX509Identity : pb::Object<CryX509Identity> {
    Ref<CryX509Certificate> certificate;
    Ref<CryPkeyPrivate> privateKey;

    int64_t compare(const CryX509Identity& other) const {
        return pb::compareBy(*this, other, &CryX509Identity::certificate, &CryX509Identity::privateKey);
    }
};
PB_DEFINE_CLASS(CryX509Identity, cryX509Identity, CRY_X509_IDENTITY);

PB_DEFINE_OPTIONAL(
    CryX509Identity,
    cryX509IdentityCertificate,
    cryX509IdentitySetCertificate,
    cryX509IdentityHasCertificate,
    cryX509IdentityDelCertificate,
    certificate);
PB_DEFINE_OPTIONAL(
    CryX509Identity,
    cryX509IdentityPrivateKey,
    cryX509IdentitySetPrivateKey,
    cryX509IdentityHasPrivateKey,
    cryX509IdentityDelPrivateKey,
    privateKey);

PB_NEW(CryX509Identity) cryX509IdentityCreate() {
    return pb::make<CryX509Identity>();
}

PB_NEW(PbStore) cryX509IdentityStore(CryX509Identity* identity, bool withPrivateKey) {
    PB_ASSERT(identity);
    Ref store = pbStoreCreate();
    pb::put(store, "certificate", pb::convert(identity->certificate, cryX509CertificateStore));
    if (withPrivateKey) {
        pb::put(store, "privateKey", pb::convert(identity->privateKey, cryPkeyPrivateStore));
    }
    return store;
}

PB_NEW(CryX509Identity) cryX509IdentityRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref identity = pb::make<CryX509Identity>();
    identity->certificate = pb::convert(pb::readStore(store, "certificate"), cryX509CertificateTryRestore);
    identity->privateKey = pb::convert(pb::readStore(store, "privateKey"), cryPkeyPrivateTryRestore);
    return identity;
}
