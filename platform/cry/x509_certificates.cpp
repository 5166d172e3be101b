/*
 * An ordered list of certificates, stored as an array with one sub-store for each. Appending is
 * the one way to fill it, and restoring uses it too. The order is the caller's: duplicates stay,
 * and no certificate is matched with the next.
 */
#include <cry/cry_x509_certificates.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

struct CryX509Certificates : pb::Object<CryX509Certificates> {
    Ref<PbVector> certificates = pbVectorCreate();

    // The vectors are compared, so the same certificates in another order make a different list.
    int64_t compare(const CryX509Certificates& other) const { return pb::compare(certificates, other.certificates); }
};
PB_DEFINE_CLASS(CryX509Certificates, cryX509Certificates, CRY_X509_CERTIFICATES);

PB_NEW(CryX509Certificates) cryX509CertificatesCreate() {
    return pb::make<CryX509Certificates>();
}

PB_NEW(PbStore) cryX509CertificatesStore(CryX509Certificates* certificates) {
    PB_ASSERT(certificates);
    Ref store = pbStoreCreateArray();
    for (CryX509Certificate* certificate : pb::elements<CryX509Certificate>(certificates->certificates)) {
        pbStoreAppendStore(store.slot(), Ref(cryX509CertificateStore(certificate)));
    }
    return store;
}

PB_NEW(CryX509Certificates) cryX509CertificatesRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref certificates = cryX509CertificatesCreate();
    for (const pb::StoreEntry& entry : pb::entries(store)) {
        const Ref certificate = pb::convert(entry.store, cryX509CertificateTryRestore);
        if (!certificate) {
            // One entry that yields no certificate refuses the whole list, since a chain with a
            // gap would look complete to the caller.
            return nullptr;
        }
        cryX509CertificatesAppendCertificate(certificates.slot(), certificate);
    }
    return certificates;
}

void cryX509CertificatesAppendCertificate(CryX509Certificates** certificates, CryX509Certificate* certificate) {
    PB_ASSERT(certificate);
    // `pb::unshare` comes before the change, so that others who hold the same list do not see the
    // new certificate. The vector is passed by its slot, which lets the append put another one
    // there.
    pbVectorAppendObj(pb::unshare(certificates).certificates.slot(), pb::obj(certificate));
}

PB_NEW(PbVector) cry___X509CertificatesVector(CryX509Certificates* certificates) {
    PB_ASSERT(certificates);
    return certificates->certificates;
}
