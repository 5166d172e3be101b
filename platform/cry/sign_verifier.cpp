/*
 * Checks an RSA signature over data that arrives in pieces. The signature is given at creation,
 * the data goes through any number of updates, and the final call gives the verdict once.
 */
#include <cry/cry_sign_verifier.h>

#include "pkey.hpp"

using DigestContext = cry::Owned<EVP_MD_CTX, EVP_MD_CTX_free>;

struct CrySignVerifier : pb::Object<CrySignVerifier> {
    DigestContext context;  ///< Null once the verifier is spent or has failed.
    Ref<PbBuffer> signature;
};
PB_DEFINE_CLASS(CrySignVerifier, crySignVerifier, CRY_SIGN_VERIFIER);

PB_NEW(CrySignVerifier) crySignVerifierTryCreate(int64_t digest, CryPkeyPublic* key, PbBuffer* signature) {
    PB_ASSERT(key);
    PB_ASSERT(signature);
    const EVP_MD* algorithm = cry::digestAlgorithm(digest);
    // Only plain RSA keys pass; OpenSSL has another type name for RSA-PSS keys.
    if (!algorithm || !EVP_PKEY_is_a(key->handle.get(), "RSA")) {
        return nullptr;
    }
    DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, algorithm, nullptr, key->handle.get()) != 1) {
        return nullptr;
    }
    return pb::make<CrySignVerifier>(std::move(context), signature);
}

void crySignVerifierUpdate(CrySignVerifier* verifier, PbBuffer* data) {
    PB_ASSERT(verifier);
    PB_ASSERT(data);
    const std::span bytes = pb::bytes(data);
    if (verifier->context && EVP_DigestVerifyUpdate(verifier->context.get(), bytes.data(), bytes.size()) != 1) {
        // Without the context the final call returns false, so a piece that could not be hashed is
        // not passed over.
        verifier->context.reset();
    }
}

bool crySignVerifierFinal(CrySignVerifier* verifier) {
    PB_ASSERT(verifier);
    // Moving the context out spends the verifier: a second call returns false, whatever the first
    // one said.
    const DigestContext context = std::move(verifier->context);
    const std::span signature = pb::bytes(verifier->signature);
    // A mismatch gives 0 and other failures may give a negative number, so only 1 counts.
    return context && EVP_DigestVerifyFinal(context.get(), signature.data(), signature.size()) == 1;
}
