#pragma once

#include <cry/cry_x509_certificate.h>

namespace cry {

/// Null for a null buffer, and for one that holds anything but a certificate.
Ref<CryX509Certificate> tryDecodeCertificate(const Ref<PbBuffer>& der);

}  // namespace cry
