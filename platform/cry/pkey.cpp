/*
 * Generates, stores and restores RSA private keys, and reads public keys from PEM. Generating and
 * restoring both end in `tryCreatePrivate`, so a private key object has a handle and its PKCS #8
 * encoding, or does not come about.
 */
#include "pkey.hpp"

#include <openssl/rsa.h>

#include "der_store.hpp"

PB_DEFINE_CLASS(CryPkeyPrivate, cryPkeyPrivate, CRY_PKEY_PRIVATE);
PB_DEFINE_CLASS(CryPkeyPublic, cryPkeyPublic, CRY_PKEY_PUBLIC);

namespace {

using PrivateKeyInfo = cry::Owned<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free>;

constexpr int64_t minRsaBits = 2048;

/// Traces hide a value of this name, wherever its store is nested.
constexpr char privateKeyAddress[] = "privateKeyInfo";

// A null key needs no check by the caller: it gives no info, hence no DER, hence null.
Ref<CryPkeyPrivate> tryCreatePrivate(cry::Key key) {
    const PrivateKeyInfo info(key ? EVP_PKEY2PKCS8(key.get()) : nullptr);
    const Ref der = cry::encodeDer(info.get(), i2d_PKCS8_PRIV_KEY_INFO);
    return der ? pb::make<CryPkeyPrivate>(std::move(key), der) : nullptr;
}

}  // namespace

PB_NEW(CryPkeyPrivate) cryTryGenerateRsaKeyPair(int64_t bits) {
    if (bits < minRsaBits || bits > OPENSSL_RSA_MAX_MODULUS_BITS) {
        return nullptr;
    }
    return tryCreatePrivate(cry::Key(EVP_RSA_gen(bits)));
}

PB_NEW(PbStore) cryPkeyPrivateStore(CryPkeyPrivate* key) {
    PB_ASSERT(key);
    return cry::storeDer(privateKeyAddress, key->der);
}

PB_NEW(CryPkeyPrivate) cryPkeyPrivateTryRestore(PbStore* store) {
    PB_ASSERT(store);
    // The DER is made anew from the decoded key instead of being taken from the store.
    const auto info = cry::decodeDer<PrivateKeyInfo, d2i_PKCS8_PRIV_KEY_INFO>(cry::readDer(store, privateKeyAddress));
    return info ? tryCreatePrivate(cry::Key(EVP_PKCS82PKEY(info.get()))) : nullptr;
}

// The handle is lent, without a reference of its own: it is valid only while the key object lives.
EVP_PKEY* cry___PkeyPrivateHandle(CryPkeyPrivate* key) {
    PB_ASSERT(key);
    return key->handle.get();
}

PB_NEW(CryPkeyPublic) cryPkeyPublicTryCreateFromPem(CryPem* pem) {
    // This label stands for a SubjectPublicKeyInfo, which is what d2i_PUBKEY reads. A block
    // labelled "RSA PUBLIC KEY" is not found.
    auto key = cry::decodeDer<cry::Key, d2i_PUBKEY>(Ref(cryPemBlockCstr(pem, "PUBLIC KEY")));
    return key ? pb::make<CryPkeyPublic>(std::move(key)) : nullptr;
}
