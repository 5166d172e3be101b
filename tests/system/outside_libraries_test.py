"""The product stands on outside libraries, of which the platform layers are stand-ins: a program that took from one
what the library itself does not offer would not load against it."""
import subprocess
import unittest

from support import BIN_DIR, HOST, SOURCE_DIR

# What each library offers, as far as the product uses it. One block for each library.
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
    "cs": {
        "csConditionObserverConditionValueWithFallback", "csConditionObserverConfigure", "csConditionObserverCreate",
        "csConditionObserverUpdateAddSignalable",
        "csModuleBackendCreate", "csModuleConfigByModuleName", "csModuleInfoByModuleName", "csModuleStatusByModuleName",
        "csObjectObserverConfigure", "csObjectObserverCreate", "csObjectObserverCreateWithRequiredSort",
        "csObjectObserverObject", "csObjectObserverUpdateAddSignalable", "csObjectRecordNameOk", "csObjectStatus",
        "csObjectTableLookupObjectByName",
        "csSortBackendCreate",
        "csStatusEnd", "csStatusItems", "csStatusItemsStore", "csStatusReporterCreate", "csStatusReporterDelItemCstr",
        "csStatusReporterSetItemCstrString", "csStatusReporterSetUp", "csStatusReporterStatus",
        "csStatusUpdateAddSignalable",
        "csUpdateBackendCreateCstr", "csUpdateCreate", "csUpdateCurrent", "csUpdateModuleVersion", "csUpdateObject",
        "csUpdateObjectConfig", "csUpdateObjectSetConfig", "csUpdateObjectsBySort", "csUpdateObjectsBySortName",
        "csUpdateObjectsLength", "csUpdateObjectsNameAt", "csUpdateObjectsObjectAt", "csUpdateSetCurrent",
        "csUpdateSetModuleVersion", "csUpdateSetObject", "csUpdateTableUpdate",
        "cs___ConfigStoreLoad", "cs___ConfigStoreLoadFromFile", "cs___ConfigStoreSave", "cs___ConfigStoreSaveToFile",
        "cs___ControlTerminateDbTerminateSetDesired",
        "cs___ModuleRecordStatus", "cs___ModuleTableRecordByModuleName",
        "cs___SortRecordNormalizeConfig", "cs___SortTableRecordBySortName",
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
    "iri": {"iriGensValidatePart", "iriPctDecode"},
    "main": {"mainTerminate"},
    "misc": {"miscTimezoneTimeFromUtc"},
    "res": {
        "resFileExists", "resNameTryDecode", "resNameTryResolve",
        # Of the operations that every class has.
        "resNameToString",
    },
    "rfc": {"rfcBaseEncodeToString", "rfcBaseTryDecodeString", "rfcStringprepProfileNameprep"},
    "tr": {
        "trAnchorComplete", "trAnchorCreate", "trAnchorCreateWithAnnotationCstr",
        "trStreamCreateCstr", "trStreamDelNotable", "trStreamMessageCstr", "trStreamMessageFormatCstr",
        "trStreamSetConfiguration", "trStreamSetNotable", "trStreamSetPayloadTypeCstr", "trStreamSetPropertyCstrBool",
        "trStreamSetPropertyCstrStore", "trStreamSetPropertyCstrString", "trStreamSetPropertyCstrStringFormatCstr",
        "trStreamTextCstr", "trStreamTextFormatCstr",
        "trSystemAcceptsHighVolumeMessages",
    },
    "trio": {"trioModule", "trioFileOptionsCreate", "trioFileOptionsSetFilename", "trioFileCreate"},
    "unix": {
        "unixErrorErrnoToString", "unixErrorGetaddrinfoToString", "unixErrorToString",
        "unixFileAccept", "unixFileCreate", "unixFileDescriptor", "unixFilePollError", "unixFilePollErrorAddSignalable",
        "unixFilePollErrorDelSignalable", "unixFilePollReadAddAlertable", "unixFilePollReadDelAlertable",
        "unixFilePollWrite", "unixFilePollWriteAddAlertable", "unixFilePollWriteDelAlertable", "unixFileRecv",
        "unixFileRecvfrom", "unixFileSend", "unixFileSendto",
    },
}

# The host stands in for the product's own, which starts the database's objects and ends when the database or a
# module asks it to. No library of ours takes these.
OFFERED_TO_THE_HOST = {
    "cs": {"cs___ConfigStoreApply", "cs___ControlTerminateDbIdentifier", "cs___ControlTerminateDbSignal"},
    "main": {"mainTerminateSignal"},
}

STAND_INS = {directory.name for directory in (SOURCE_DIR / "platform").iterdir() if directory.is_dir()}


def symbols(file, kind):
    return set(subprocess.check_output(["nm", "-D", kind, "--just-symbols", file], text=True).split())


def our_libraries():
    libraries = BIN_DIR.glob("libvornixad-*.so")
    return sorted(library for library in libraries if library.stem.removeprefix("libvornixad-") not in STAND_INS)


class OutsideLibrariesTest(unittest.TestCase):
    def test_our_programs_take_only_what_the_outside_libraries_offer(self):
        self.assertEqual(OFFERED.keys(), STAND_INS)
        programs = [(HOST, OFFERED_TO_THE_HOST), *((library, {}) for library in our_libraries())]
        self.assertIn("libvornixad-vxa_admin.so", {library.name for library in our_libraries()})
        for library, offered in OFFERED.items():
            exported = symbols(BIN_DIR / f"libvornixad-{library}.so", "--defined-only")
            for program, also_offered in programs:
                with self.subTest(library=library, program=program.name):
                    taken = symbols(program, "--undefined-only") & exported
                    self.assertLessEqual(taken, offered | also_offered.get(library, set()))


if __name__ == "__main__":
    unittest.main()
