/// A certificate with its private key and its chain, for writing as PKCS#12; immutable.
#pragma once

#include <cry/cry_x509_certificates.h>

PB_DECLARE_CLASS(CRY_API, CryPkcs12, cryPkcs12);

/// The chain may be null. Null when the key is not the certificate's.
CRY_API PB_NEW(CryPkcs12) cryPkcs12TryCreate(CryX509Certificate* certificate, CryPkeyPrivate* key,
                                             CryX509Certificates* chain);
/// In DER. A null password is the empty one.
CRY_API PB_NEW(PbBuffer) cryPkcs12TryEncode(CryPkcs12* pkcs12, PbString* password);
