#include <cry/cry_x509_stack_options.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct CryX509StackOptions : pb::Object<CryX509StackOptions> {
    Ref<CryX509Identity> identity;
    Ref<CryX509Certificates> trusted;

    int64_t compare(const CryX509StackOptions& other) const {
        return pb::compareBy(*this, other, &CryX509StackOptions::identity, &CryX509StackOptions::trusted);
    }
};
PB_DEFINE_CLASS(CryX509StackOptions, cryX509StackOptions, CRY_X509_STACK_OPTIONS);

PB_DEFINE_OPTIONAL(
    CryX509StackOptions,
    cryX509StackOptionsIdentity,
    cryX509StackOptionsSetIdentity,
    cryX509StackOptionsHasIdentity,
    cryX509StackOptionsDelIdentity,
    identity);
PB_DEFINE_OPTIONAL(
    CryX509StackOptions,
    cryX509StackOptionsTrustedCertificates,
    cryX509StackOptionsSetTrustedCertificates,
    cryX509StackOptionsHasTrustedCertificates,
    cryX509StackOptionsDelTrustedCertificates,
    trusted);

PB_NEW(CryX509StackOptions) cryX509StackOptionsCreate() {
    return pb::make<CryX509StackOptions>();
}

PB_NEW(PbStore) cryX509StackOptionsStore(CryX509StackOptions* options, bool /*full*/, bool withPrivateKey) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    if (options->identity) {
        pb::put(store, "identity", cryX509IdentityStore(options->identity, withPrivateKey));
    }
    pb::put(store, "trustedCertificates", pb::convert(options->trusted, cryX509CertificatesStore));
    return store;
}

PB_NEW(CryX509StackOptions) cryX509StackOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<CryX509StackOptions>();
    options->identity = pb::convert(pb::readStore(store, "identity"), cryX509IdentityRestore);
    options->trusted = pb::convert(pb::readStore(store, "trustedCertificates"), cryX509CertificatesRestore);
    return options;
}
