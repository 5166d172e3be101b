/*
 * Checks that a TLS client accepts a server only if the certificate names the host in the form in
 * which the client was given it, as an address or as a DNS name. tlsStackNamed() builds a stack
 * whose certificate bears one name, and connects() uses that stack for a server and a client on
 * loopback and reports whether the session became active. As both ends trust the same certificate,
 * the name is what differs between success and failure.
 */
#include <ipc/ipc.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "ipc/server/local_server.hpp"
#include "scripted_server.hpp"

namespace {

/// For both ends: it presents a certificate with that one name, and trusts it without pinning it.
Ref<InsStack> tlsStackNamed(CryX509San* name, CryPkeyPrivate* key) {
    Ref names = cryX509SansCreate();
    cryX509SansSet(names.slot(), name);
    const Ref certificate = cryTryGenerateCertificate(key, nullptr, names, 1);

    Ref identity = cryX509IdentityCreate();
    cryX509IdentitySetCertificate(identity.slot(), certificate);
    cryX509IdentitySetPrivateKey(identity.slot(), key);
    Ref trusted = cryX509CertificatesCreate();
    cryX509CertificatesAppendCertificate(trusted.slot(), certificate);
    Ref x509Options = cryX509StackOptionsCreate();
    cryX509StackOptionsSetIdentity(x509Options.slot(), identity);
    cryX509StackOptionsSetTrustedCertificates(x509Options.slot(), trusted);

    Ref options = insStackOptionsCreate();
    insStackOptionsSetCryX509Stack(options.slot(), Ref(cryX509StackCreate(x509Options, nullptr)));
    return insStackCreate(options, nullptr);
}

bool connects(const char* host, InsStack* tlsStack, int64_t port) {
    const Ref loopback = test::stackOn("127.0.0.1");

    Ref serverOptions = ipcServerOptionsCreate();
    ipcServerOptionsSetInStack(serverOptions.slot(), loopback);
    ipcServerOptionsSetInsStack(serverOptions.slot(), tlsStack);
    ipcServerOptionsSetPort(serverOptions.slot(), port);
    const Ref server = ipcServerCreate(serverOptions, nullptr);
    // Without this wait a refused connection could pass for a refused certificate in the cases
    // that expect false.
    EXPECT_TRUE(test::waitUntilUp(server));

    Ref options = ipcClientOptionsCreate();
    ipcClientOptionsSetInStack(options.slot(), loopback);
    ipcClientOptionsSetInsStack(options.slot(), tlsStack);
    ipcClientOptionsSetHost(options.slot(), pb::string(host));
    ipcClientOptionsSetPort(options.slot(), port);
    const Ref session = ipcClientSessionCreate(Ref(ipcClientCreate(options, nullptr)), nullptr);
    // The wait also returns when the session fails, so the state has to be asked for afterwards.
    ipc___ClientSessionActiveWait(session, nullptr);
    return ipcClientSessionActive(session);
}

TEST(Connector, WantsTheServersCertificateToBearTheHostAsItWasGiven) {
    test::nameTheServer();
    const Ref key = cryTryGenerateRsaKeyPair(2048);
    const uint8_t address[] = {127, 0, 0, 1};
    const Ref byAddress = tlsStackNamed(Ref(cryX509SanCreateIpAddress(pb::buffer(address))), key);
    const Ref byName = tlsStackNamed(Ref(cryX509SanCreateDnsName(pb::string("server.test"))), key);

    EXPECT_TRUE(connects("127.0.0.1", byAddress, 4001));
    EXPECT_TRUE(connects("server.test", byName, 4002));
    EXPECT_FALSE(connects("127.0.0.1", byName, 4003));
    EXPECT_FALSE(connects("server.test", byAddress, 4004));
}

}  // namespace
