/*
 * Builds a TLS channel of ours on loopback against a Python peer process, with the identities,
 * options and policies both need. In either role a Link opens the listening end before it starts
 * the peer, so the connecting side finds it ready. exchange() then moves bytes as alerts arrive,
 * and close() collects the peer's output.
 */
#include "ins/support/link.hpp"

#include <rfc/rfc.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <netinet/in.h>

#include "in/support/stack.hpp"
#include "support/command.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace test {
namespace {

Ref<CryPem> pemOf(const std::string& name) {
    return cryPemTryDecode(pb::buffer(outputOf({"cat", identityFile(name)})));
}

/// Gives the port. The socket is one that the peer inherits.
int64_t listenOnLoopback(pb::Descriptor& listener) {
    // Opened without SOCK_CLOEXEC, so that the descriptor stays open across exec; the peer is told
    // its number with --accept.
    listener = pb::Descriptor(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(listener.get(), reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(listen(listener.get(), 1), 0);
    // Port 0 has the kernel choose a free port at bind, so the number has to be read back.
    EXPECT_EQ(getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    return ntohs(address.sin_port);
}

}  // namespace

std::string identityFile(const std::string& name) {
    const std::string directory = "/tmp/identities";
    // The directory's presence stands for finished identities: the script runs only when it is
    // absent, and later test runs use the same files.
    if (access(directory.c_str(), F_OK) != 0) {
        outputOf({"sh", FIXTURES "/make_identities.sh", directory});
    }
    return directory + "/" + name + ".pem";
}

std::future<std::string> runPeer(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"python3", FIXTURES "/peer.py"});
    // Started at once on its own thread, since a deferred call would not run the peer before
    // get(). The future's destructor waits for the peer to exit.
    return std::async(std::launch::async, outputOf, std::move(arguments));
}

std::string clientHello() {
    const std::string hex = outputOf({"python3", FIXTURES "/peer.py", "--hello"});
    std::string bytes;
    // Takes two digits a step and leaves out a lone last character, such as a newline: "1603\n"
    // gives the two bytes 0x16 and 0x03.
    for (size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(index, 2), nullptr, 16));
    }
    return bytes;
}

Ref<CryX509Certificate> certificateOf(const std::string& name) {
    return cryX509CertificateTryCreateFromPem(pemOf(name));
}

Ref<CryPkeyPrivate> keyOf(const std::string& name) {
    const Ref der = cryPemBlockCstr(pemOf(name), "PRIVATE KEY");
    Ref store = pbStoreCreate();
    pb::put(store, "privateKeyInfo", rfcBaseEncodeToString(der, RFC_BASE_64));
    return cryPkeyPrivateTryRestore(store);
}

Ref<CryX509StackOptions> x509Options(CryX509Certificate* certificate, CryPkeyPrivate* key,
                                     const std::vector<std::string>& trusted) {
    Ref identity = cryX509IdentityCreate();
    cryX509IdentitySetCertificate(identity.slot(), certificate);
    cryX509IdentitySetPrivateKey(identity.slot(), key);
    Ref options = cryX509StackOptionsCreate();
    cryX509StackOptionsSetIdentity(options.slot(), identity);

    Ref certificates = cryX509CertificatesCreate();
    for (const std::string& name : trusted) {
        cryX509CertificatesAppendCertificate(certificates.slot(), certificateOf(name));
        // Set inside the loop, so an empty list leaves the trusted certificates unset instead of
        // setting an empty collection.
        cryX509StackOptionsSetTrustedCertificates(options.slot(), certificates);
    }
    return options;
}

Ref<CryX509StackOptions> x509Options(const std::vector<std::string>& trusted) {
    return x509Options(certificateOf("ours"), keyOf("ours"), trusted);
}

Ref<InsStack> tlsStack(CryX509StackOptions* options, std::string_view settings) {
    Ref stackOptions = insStackOptionsRestore(store(settings));
    insStackOptionsSetCryX509Stack(stackOptions.slot(), Ref(cryX509StackCreate(options, nullptr)));
    return insStackCreate(stackOptions, nullptr);
}

Ref<InsPolicy> policyFor(const std::string& host) {
    Ref policy = insPolicyCreate();
    if (host.empty()) {
        return policy;
    }
    Ref sans = cryX509SansCreate();
    if (const Ref address = inAddressTryCreateFromString(pb::string(host))) {
        cryX509SansSet(sans.slot(), Ref(cryX509SanCreateIpAddress(Ref(inAddressToBuffer(address)))));
    } else {
        cryX509SansSet(sans.slot(), Ref(cryX509SanCreateDnsName(pb::string(host))));
        insPolicySetSniServerName(policy.slot(), pb::string(host));
    }
    insPolicySetAcceptableSans(policy.slot(), sans);
    return policy;
}

Link::Link(Role role, InsStack* stack, std::vector<std::string> peerArguments, const std::string& host,
           InMapStack* mapStack) {
    if (role == Role::client) {
        // The socket already listens, so the kernel can complete our connection before the peer
        // calls accept. It is held as a member because the peer is started on another thread,
        // perhaps after this constructor has returned.
        const Ref remote = inTcpAddressCreate(address("127.0.0.1"), listenOnLoopback(peersListener_));
        peerArguments.insert(peerArguments.begin(), {"--accept", std::to_string(peersListener_.get())});
        peer_ = runPeer(std::move(peerArguments));
        channel_ = insTlsChannelTryCreate(stack, policyFor(host), loopbackStack(), nullptr, mapStack, nullptr, -1,
                                          remote, IN_TCP_FLAGS_NONE, nullptr);
        return;
    }
    const Ref listener = insTlsChannelListenerTryCreate(stack, loopbackStack(), nullptr, mapStack, nullptr, -1,
                                                        IN_TCP_FLAGS_NONE, nullptr);
    peerArguments.insert(
        peerArguments.begin(),
        {"--connect", std::to_string(inTcpAddressPort(Ref(insTlsChannelListenerLocalAddress(listener))))});
    peer_ = runPeer(std::move(peerArguments));
    // A wake-up without a proposal just leads to another wait. If the wait itself fails, the loop
    // ends and the channel stays null.
    while (waitFor(listener, insTlsChannelListenerListenAddAlertable)) {
        if (const Ref proposal = insTlsChannelListenerListen(listener)) {
            channel_ = insTlsChannelProposalAccept(proposal);
            return;
        }
    }
    ADD_FAILURE() << "the peer did not connect";
}

bool Link::turnsActive() {
    const Ref decided = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(decided);
    // A handshake that fails ends the channel without making it active, so the one signal listens
    // for both outcomes, and the state read afterwards tells them apart.
    insTlsChannelActiveAddSignalable(channel_, signalable);
    insTlsChannelEndAddSignalable(channel_, signalable);
    EXPECT_TRUE(waitFor(decided));
    return insTlsChannelActive(channel_);
}

std::string Link::exchange(std::string_view bytes) {
    const Ref outgoing = pb::buffer(bytes);
    const int64_t total = std::ssize(bytes);
    int64_t sent = 0;
    std::string incoming;

    // One alert serves sending, receiving and the end of the channel, so a single wait covers all
    // three.
    const Ref woken = pbAlertCreate();
    const Ref alertable = pbAlertableCreateWithAlert(woken);
    const Ref signalable = pbSignalableCreateWithAlert(woken);
    insTlsChannelEndAddSignalable(channel_, signalable);
    while (std::ssize(incoming) < total && !insTlsChannelEnd(channel_)) {
        // Once everything is sent, room for more must not wake the loop, which then waits for
        // incoming bytes or the end only.
        if (sent < total) {
            insTlsChannelSendAddAlertable(channel_, alertable);
        }
        insTlsChannelReceiveAddAlertable(channel_, alertable);
        if (!waitFor(woken)) {
            ADD_FAILURE() << "no alert after " << sent << " bytes sent";
            break;
        }
        // Unset before the channel is worked on, so that an alert raised meanwhile is kept for the
        // next wait.
        pbAlertUnset(woken);
        // The channel may take only part: if 3 of 5 bytes go, the next call starts at offset 3
        // with 2 left. It stops at 0, and the rest waits for an alert.
        while (const int64_t count = ins___TlsChannelSend(channel_, outgoing, sent, total - sent, false)) {
            sent += count;
        }
        Ref received = pbBufferCreate();
        while (insTlsChannelReceive(channel_, received.slot(), -1) > 0) {
        }
        incoming += pb::byteText(received);
    }
    return incoming;
}

std::string Link::close() {
    // Released first, because get() blocks until the peer exits, and the peer may be waiting for
    // our end of the connection to close. The future gives its result once, so close() can be
    // called only once.
    channel_ = nullptr;
    return peer_.get();
}

}  // namespace test
