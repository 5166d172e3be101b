"""The product stands on outside libraries, of which the platform layers are stand-ins: a program that took from one
what the library itself does not offer would not load against it."""
import subprocess
import unittest

from support import BIN_DIR, HOST

# The product's own programs. The stand-ins take from one another what the outside libraries may share among
# themselves, as the TLS library does with the cryptography library.
PRODUCT_LIBRARIES = ("pb", "in", "ipc", "vxa_admin", "csipc")

# What each library offers, as far as the product uses it.
OFFERED = {
    "cry": {
        "cryPemTryDecode", "cryPemTryDecodeFromStringVector", "cryPkcs12TryCreate", "cryPkcs12TryEncode",
        "cryPkeyPrivateStore", "cryPkeyPrivateTryRestore", "cryPkeyPublicTryCreateFromPem",
        "crySignVerifierFinal", "crySignVerifierTryCreate", "crySignVerifierUpdate",
        "cryTryGenerateCertificate", "cryTryGenerateRsaKeyPair", "cryUuidCreate", "cryUuidObj",
        "cryX509CertificateInfo", "cryX509CertificateStore", "cryX509CertificateTryCreateFromPem",
        "cryX509CertificateTryFingerprint", "cryX509CertificateTryRestore",
        "cryX509CertificatesAppendCertificate", "cryX509CertificatesCreate", "cryX509CertificatesRestore",
        "cryX509CertificatesStore",
        "cryX509IdentityCreate", "cryX509IdentitySetCertificate", "cryX509IdentitySetPrivateKey",
        "cryX509SansCreate", "cryX509SansSet",
        "cryX509StackCreate", "cryX509StackOptions", "cryX509StackOptionsCreate", "cryX509StackOptionsRestore",
        "cryX509StackOptionsSetIdentity", "cryX509StackOptionsSetTrustedCertificates", "cryX509StackOptionsStore",
        # The client accepts a server by one name of either kind, which it must make.
        "cryX509SanCreateDnsName", "cryX509SanCreateIpAddress",
    },
    "ins": {
        "insPolicyCreate", "insPolicySetAcceptableSans", "insPolicySetSniServerName",
        "insStackCreate", "insStackFrom", "insStackOptions", "insStackSort",
        "insStackOptionsCreate", "insStackOptionsCryX509Stack", "insStackOptionsRestore",
        "insStackOptionsSetCertificateFlags", "insStackOptionsSetCryX509Stack", "insStackOptionsStore",
        "insTlsChannelActive", "insTlsChannelActiveAddSignalable", "insTlsChannelEnd", "insTlsChannelEndAddSignalable",
        "insTlsChannelError", "insTlsChannelReceive", "insTlsChannelReceiveAddAlertable",
        "insTlsChannelSendAddAlertable", "insTlsChannelTcpFlags", "insTlsChannelTraceCompleteAnchor",
        "insTlsChannelTryCreate", "ins___TlsChannelSend",
        "insTlsChannelListenerError", "insTlsChannelListenerErrorAddSignalable", "insTlsChannelListenerListen",
        "insTlsChannelListenerListenAddAlertable", "insTlsChannelListenerTryCreate", "insTlsChannelProposalAccept",
        # The server and the client hang the stack's trace, and the server each proposal's, below their own.
        "insStackTraceCompleteAnchor", "insTlsChannelProposalTraceCompleteAnchor",
    },
    "trio": {"trioModule", "trioFileOptionsCreate", "trioFileOptionsSetFilename", "trioFileCreate"},
}


def symbols(file, kind):
    return set(subprocess.check_output(["nm", "-D", kind, "--just-symbols", file], text=True).split())


class OutsideLibrariesTest(unittest.TestCase):
    def test_the_programs_take_only_what_the_outside_libraries_offer(self):
        programs = [HOST, *(BIN_DIR / f"libvornixad-{name}.so" for name in PRODUCT_LIBRARIES)]
        for library, offered in OFFERED.items():
            exported = symbols(BIN_DIR / f"libvornixad-{library}.so", "--defined-only")
            for program in programs:
                with self.subTest(library=library, program=program.name):
                    self.assertLessEqual(symbols(program, "--undefined-only") & exported, offered)


if __name__ == "__main__":
    unittest.main()
