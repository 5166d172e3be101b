/// A sequence of certificates; a copy-on-write value.
#pragma once

#include <cry/cry_x509_certificate.h>

PB_DECLARE_CLASS(CRY_API, CryX509Certificates, cryX509Certificates);

CRY_API PB_NEW(CryX509Certificates) cryX509CertificatesCreate(void);

/// An array of the certificates' stores.
CRY_API PB_NEW(PbStore) cryX509CertificatesStore(CryX509Certificates* certificates);
/// Null if any entry is no certificate.
CRY_API PB_NEW(CryX509Certificates) cryX509CertificatesRestore(PbStore* store);

CRY_API void cryX509CertificatesAppendCertificate(CryX509Certificates** certificates, CryX509Certificate* certificate);
/// The certificates in order, for the TLS library.
CRY_API PB_NEW(PbVector) cry___X509CertificatesVector(CryX509Certificates* certificates);
