/// The settings of an X.509 stack; a copy-on-write value.
#pragma once

#include <cry/cry_x509_certificates.h>
#include <cry/cry_x509_identity.h>

PB_DECLARE_CLASS(CRY_API, CryX509StackOptions, cryX509StackOptions);

CRY_API PB_NEW(CryX509StackOptions) cryX509StackOptionsCreate(void);

/// The keys are "identity" and "trustedCertificates". Neither has a default, so `full` adds nothing.
CRY_API PB_NEW(PbStore) cryX509StackOptionsStore(CryX509StackOptions* options, bool full, bool withPrivateKey);
/// Passes over what is missing or invalid.
CRY_API PB_NEW(CryX509StackOptions) cryX509StackOptionsRestore(PbStore* store);

CRY_API PB_NEW(CryX509Identity) cryX509StackOptionsIdentity(CryX509StackOptions* options);
CRY_API bool cryX509StackOptionsHasIdentity(CryX509StackOptions* options);
CRY_API void cryX509StackOptionsSetIdentity(CryX509StackOptions** options, CryX509Identity* identity);
CRY_API void cryX509StackOptionsDelIdentity(CryX509StackOptions** options);

/// Nothing else is trusted, not even the authorities that the operating system knows.
CRY_API PB_NEW(CryX509Certificates) cryX509StackOptionsTrustedCertificates(CryX509StackOptions* options);
CRY_API bool cryX509StackOptionsHasTrustedCertificates(CryX509StackOptions* options);
CRY_API void cryX509StackOptionsSetTrustedCertificates(CryX509StackOptions** options, CryX509Certificates* trusted);
CRY_API void cryX509StackOptionsDelTrustedCertificates(CryX509StackOptions** options);
