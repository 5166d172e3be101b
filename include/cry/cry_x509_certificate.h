/// An X.509 certificate; immutable. Two are equal when their encodings are.
#pragma once

#include <cry/cry_digest.h>
#include <cry/cry_pkey.h>
#include <cry/cry_x509_san.h>

struct x509_st;

PB_DECLARE_CLASS(CRY_API, CryX509Certificate, cryX509Certificate);

/// A self-signed certificate that cannot issue others. It is valid from a day ago, as clocks differ, until that many
/// years from now, at most until the end of 9999. The common name and the alternative names may be null; the subject
/// is then a random one. Null for fewer than one year, or for a name that a certificate cannot hold.
CRY_API PB_NEW(CryX509Certificate) cryTryGenerateCertificate(CryPkeyPrivate* key, PbString* commonName,
                                                             CryX509Sans* sans, int64_t years);
/// From the first block "CERTIFICATE".
CRY_API PB_NEW(CryX509Certificate) cryX509CertificateTryCreateFromPem(CryPem* pem);

/// One value, "der": the certificate in base64.
CRY_API PB_NEW(PbStore) cryX509CertificateStore(CryX509Certificate* certificate);
CRY_API PB_NEW(CryX509Certificate) cryX509CertificateTryRestore(PbStore* store);

/// The distinguished names as RFC 2253 writes them. Each result may be null; otherwise the caller's reference is
/// replaced.
CRY_API void cryX509CertificateInfo(CryX509Certificate* certificate, PbString** subject, PbString** issuer);
/// Null for an unknown digest.
CRY_API PB_NEW(PbBuffer) cryX509CertificateTryFingerprint(CryX509Certificate* certificate, int64_t digest);

/// OpenSSL's X509, borrowed, for the TLS library.
CRY_API struct x509_st* cry___X509CertificateHandle(CryX509Certificate* certificate);
