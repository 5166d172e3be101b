/*
 * Holds an X.509 certificate as an OpenSSL handle together with the DER it was decoded from. PEM
 * blocks, stores and freshly generated certificates all pass through `tryDecodeCertificate`, so
 * the two always belong together. Storing and comparing use the DER; names and fingerprints come
 * from the handle.
 */
#include "x509_certificate.hpp"

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include "der_store.hpp"
#include "openssl.hpp"

struct CryX509Certificate : pb::Object<CryX509Certificate> {
    cry::Certificate handle;
    Ref<PbBuffer> der;

    int64_t compare(const CryX509Certificate& other) const { return pb::compare(der, other.der); }
};
PB_DEFINE_CLASS(CryX509Certificate, cryX509Certificate, CRY_X509_CERTIFICATE);

namespace {

Ref<PbString> nameText(const X509_NAME* name) {
    const cry::Bio sink(BIO_new(BIO_s_mem()));
    PB_ASSERT(sink);
    // RFC 2253 puts the last part first: C=DE followed by CN=box gives "CN=box,C=DE". Without the
    // ESC_MSB flag, a letter such as "ü" stays UTF-8 instead of becoming "\C3\BC".
    X509_NAME_print_ex(sink.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* text = nullptr;
    // The text lies in the BIO's own memory and has no NUL at its end, so the length is needed,
    // and the sink must live until the string is made.
    const long length = BIO_get_mem_data(sink.get(), &text);
    return pb::string(std::string_view(text, static_cast<size_t>(length)));
}

}  // namespace

Ref<CryX509Certificate> cry::tryDecodeCertificate(const Ref<PbBuffer>& der) {
    auto handle = decodeDer<Certificate, d2i_X509>(der);
    // The buffer is kept as it came, not encoded again. The decoder has made sure that nothing
    // follows the certificate in it.
    return handle ? pb::make<CryX509Certificate>(std::move(handle), der) : nullptr;
}

PB_NEW(CryX509Certificate) cryX509CertificateTryCreateFromPem(CryPem* pem) {
    return cry::tryDecodeCertificate(cryPemBlockCstr(pem, "CERTIFICATE"));
}

PB_NEW(PbStore) cryX509CertificateStore(CryX509Certificate* certificate) {
    PB_ASSERT(certificate);
    return cry::storeDer("der", certificate->der);
}

PB_NEW(CryX509Certificate) cryX509CertificateTryRestore(PbStore* store) {
    PB_ASSERT(store);
    return cry::tryDecodeCertificate(cry::readDer(store, "der"));
}

// Either result may be null if the caller does not want it.
void cryX509CertificateInfo(CryX509Certificate* certificate, PbString** subject, PbString** issuer) {
    PB_ASSERT(certificate);
    if (subject) {
        pb::assign(subject, nameText(X509_get_subject_name(certificate->handle.get())));
    }
    if (issuer) {
        pb::assign(issuer, nameText(X509_get_issuer_name(certificate->handle.get())));
    }
}

PB_NEW(PbBuffer) cryX509CertificateTryFingerprint(CryX509Certificate* certificate, int64_t digest) {
    PB_ASSERT(certificate);
    const EVP_MD* algorithm = cry::digestAlgorithm(digest);
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    // The hash covers the whole encoded certificate, signature included: 20 bytes with SHA-1, 32
    // with SHA-256.
    if (!algorithm || X509_digest(certificate->handle.get(), algorithm, hash, &length) != 1) {
        return nullptr;
    }
    return pbBufferCreateFromBytesCopy(hash, length);
}

// Lent, not handed over: the caller must keep the certificate object for as long as it uses the
// handle.
X509* cry___X509CertificateHandle(CryX509Certificate* certificate) {
    PB_ASSERT(certificate);
    return certificate->handle.get();
}
