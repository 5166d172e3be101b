/// Checks a detached RSA signature (PKCS#1 v1.5) over data that comes in pieces. One thread at a time may use it.
#pragma once

#include <cry/cry_digest.h>
#include <cry/cry_pkey.h>

PB_DECLARE_CLASS(CRY_API, CrySignVerifier, crySignVerifier);

/// Null for an unknown digest, or a key that is not an RSA key.
CRY_API PB_NEW(CrySignVerifier) crySignVerifierTryCreate(int64_t digest, CryPkeyPublic* key, PbBuffer* signature);
CRY_API void crySignVerifierUpdate(CrySignVerifier* verifier, PbBuffer* data);
/// Whether the signature is that of the data. The verifier is then spent: it takes no more data, and answers false.
CRY_API bool crySignVerifierFinal(CrySignVerifier* verifier);
