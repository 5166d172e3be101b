/// Private and public keys; immutable.
#pragma once

#include <cry/cry_pem.h>

struct evp_pkey_st;

PB_DECLARE_CLASS(CRY_API, CryPkeyPrivate, cryPkeyPrivate);

/// Null for fewer than 2048 bits or more than 16384. It can take seconds.
CRY_API PB_NEW(CryPkeyPrivate) cryTryGenerateRsaKeyPair(int64_t bits);

/// One value, "privateKeyInfo": the key as unencrypted PKCS#8, in base64.
CRY_API PB_NEW(PbStore) cryPkeyPrivateStore(CryPkeyPrivate* key);
CRY_API PB_NEW(CryPkeyPrivate) cryPkeyPrivateTryRestore(PbStore* store);

/// OpenSSL's EVP_PKEY, borrowed, for the TLS library.
CRY_API struct evp_pkey_st* cry___PkeyPrivateHandle(CryPkeyPrivate* key);

PB_DECLARE_CLASS(CRY_API, CryPkeyPublic, cryPkeyPublic);

/// From the first block "PUBLIC KEY".
CRY_API PB_NEW(CryPkeyPublic) cryPkeyPublicTryCreateFromPem(CryPem* pem);
