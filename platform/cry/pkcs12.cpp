/*
 * Bundles a certificate, its private key and a chain, and encodes them as a PKCS #12 container
 * under a password. The key is matched with the certificate on creation, so encoding does not
 * check it again.
 */
#include <cry/cry_pkcs12.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <openssl/pkcs12.h>

#include "openssl.hpp"

struct CryPkcs12 : pb::Object<CryPkcs12> {
    Ref<CryX509Certificate> certificate;
    Ref<CryPkeyPrivate> key;
    Ref<CryX509Certificates> chain;
};
PB_DEFINE_CLASS(CryPkcs12, cryPkcs12, CRY_PKCS12);

PB_NEW(CryPkcs12) cryPkcs12TryCreate(CryX509Certificate* certificate, CryPkeyPrivate* key, CryX509Certificates* chain) {
    if (X509_check_private_key(cry___X509CertificateHandle(certificate), cry___PkeyPrivateHandle(key)) != 1) {
        return nullptr;
    }
    // A missing chain becomes an empty one, so that the encoder can walk it without a null check.
    return pb::make<CryPkcs12>(certificate, key, chain ? chain : cryX509CertificatesCreate());
}

PB_NEW(PbBuffer) cryPkcs12TryEncode(CryPkcs12* pkcs12, PbString* password) {
    PB_ASSERT(pkcs12);
    // No password counts as the empty one; a password that has no system text makes the encoding
    // fail.
    const std::optional passwordText = password ? pb::systemText(password) : "";
    if (!passwordText) {
        return nullptr;
    }

    STACK_OF(X509)* chain = sk_X509_new_null();
    // Frees the stack alone. The certificates in it still belong to the objects of the chain.
    const pb::ScopeExit freeChain([&] { sk_X509_free(chain); });
    for (CryX509Certificate* link : pb::elements<CryX509Certificate>(cry___X509CertificatesVector(pkcs12->chain))) {
        if (sk_X509_push(chain, cry___X509CertificateHandle(link)) <= 0) {
            return nullptr;
        }
    }

    // The zeros select OpenSSL's default ciphers and iteration counts.
    const cry::Owned<PKCS12, PKCS12_free> container(
        PKCS12_create(passwordText->c_str(), nullptr, cry___PkeyPrivateHandle(pkcs12->key),
                      cry___X509CertificateHandle(pkcs12->certificate), chain, 0, 0, 0, 0, 0));
    return cry::encodeDer(container.get(), i2d_PKCS12);
}
