/// The TLS set-up of an installation: server and client each have a self-signed certificate, and trust nothing but the
/// other's.
#pragma once

#include <ins/ins_stack_options.h>

namespace ipc {

struct Credentials {
    Ref<CryX509Certificate> certificate;
    Ref<CryPkeyPrivate> privateKey;
};

inline Ref<CryX509StackOptions> x509OptionsFor(const Credentials& own, CryX509Certificate* peer) {
    Ref identity = cryX509IdentityCreate();
    cryX509IdentitySetCertificate(identity.slot(), own.certificate);
    cryX509IdentitySetPrivateKey(identity.slot(), own.privateKey);

    Ref trusted = cryX509CertificatesCreate();
    cryX509CertificatesAppendCertificate(trusted.slot(), peer);

    Ref options = cryX509StackOptionsCreate();
    cryX509StackOptionsSetIdentity(options.slot(), identity);
    cryX509StackOptionsSetTrustedCertificates(options.slot(), trusted);
    return options;
}

/// They still need their X.509 stack.
inline Ref<InsStackOptions> pinningTlsOptions() {
    Ref options = insStackOptionsCreate();
    insStackOptionsSetCertificateFlags(options.slot(), INS_CERTIFICATE_FLAG_PINNED);
    return options;
}

}  // namespace ipc
