/// What one side presents of itself: a certificate and its private key; a copy-on-write value.
#pragma once

#include <cry/cry_x509_certificate.h>

PB_DECLARE_CLASS(CRY_API, CryX509Identity, cryX509Identity);

CRY_API PB_NEW(CryX509Identity) cryX509IdentityCreate(void);

/// The keys are "certificate" and, if it is asked for, "privateKey".
CRY_API PB_NEW(PbStore) cryX509IdentityStore(CryX509Identity* identity, bool withPrivateKey);
/// Passes over what is missing or invalid.
CRY_API PB_NEW(CryX509Identity) cryX509IdentityRestore(PbStore* store);

CRY_API PB_NEW(CryX509Certificate) cryX509IdentityCertificate(CryX509Identity* identity);
CRY_API bool cryX509IdentityHasCertificate(CryX509Identity* identity);
CRY_API void cryX509IdentitySetCertificate(CryX509Identity** identity, CryX509Certificate* certificate);
CRY_API void cryX509IdentityDelCertificate(CryX509Identity** identity);

CRY_API PB_NEW(CryPkeyPrivate) cryX509IdentityPrivateKey(CryX509Identity* identity);
CRY_API bool cryX509IdentityHasPrivateKey(CryX509Identity* identity);
CRY_API void cryX509IdentitySetPrivateKey(CryX509Identity** identity, CryPkeyPrivate* privateKey);
CRY_API void cryX509IdentityDelPrivateKey(CryX509Identity** identity);
