/*
 * Checks TLS channels in both roles against a Python peer that echoes what it receives: data
 * transfer, alerts, the ways a connection ends, refusals, and unloading the runtime with channels
 * just released. Most tests get their channel from linkTo(), which adds the peer's identity to the
 * arguments of the case. The last test stops the runtime and starts it again, so it must leave it
 * running for whatever follows in the process.
 */
#include <in/in_map_stack.h>
#include <in/in_map_static_stack.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "in/support/stack.hpp"
#include "ins/support/link.hpp"
#include "support/command.hpp"
#include "support/runtime.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

using test::identityFile;
using test::Link;
using test::Role;

Link linkTo(std::vector<std::string> peerArguments, Role role = Role::server, InMapStack* mapStack = nullptr) {
    peerArguments.insert(peerArguments.end(), {"--identity", identityFile("issued")});
    return Link(role, test::tlsStack(test::x509Options({"authority"})), std::move(peerArguments), "127.0.0.1",
                mapStack);
}

Ref<InMapStack> staticMap() {
    // The address comes from a range reserved for documentation, so it belongs to no real host.
    const Ref backend = inMapStaticStackCreate(Ref(inMapStaticOptionsRestore(test::store("host 192.0.2.1"))), nullptr);
    Ref options = inMapOptionsCreate();
    inMapOptionsSetBackendStack(options.slot(), backend.obj());
    return inMapStackCreate(options, nullptr);
}

TEST(TlsChannel, APeerVerifiesOurGeneratedIdentityAndSeesUsCloseInOrder) {
    const Ref key = cryTryGenerateRsaKeyPair(2048);
    const Ref certificate = cryTryGenerateCertificate(key, nullptr, nullptr, 1);
    // The PEM text is put together by hand around the base64 of the stored certificate, so that
    // the peer can load it as its trusted file.
    std::ofstream("/tmp/generated.pem") << "-----BEGIN CERTIFICATE-----\n"
                                        << pb::utf8(pb::readText(Ref(cryX509CertificateStore(certificate)), "der"))
                                        << "\n-----END CERTIFICATE-----\n";
    const Ref stack = test::tlsStack(test::x509Options(certificate, key, {"authority"}));

    const struct {
        Role role;
        const char* version;
        // With us as client the peer prints the server name first, in its ASCII form:
        // "bücher.example" arrives as "xn--bcher-kva.example". With us as server it prints the
        // version alone.
        const char* report;
    } cases[] = {
        {Role::server, "TLSv1_2", "TLSv1.2\n"},
        {Role::server, "TLSv1_3", "TLSv1.3\n"},
        {Role::client, "TLSv1_2", "xn--bcher-kva.example\nTLSv1.2\n"},
        {Role::client, "TLSv1_3", "xn--bcher-kva.example\nTLSv1.3\n"},
    };
    for (const auto& [role, version, report] : cases) {
        Link link(role, stack,
                  {"--identity", identityFile("issued"), "--trust", "/tmp/generated.pem", "--version", version},
                  "bücher.example");
        EXPECT_EQ(link.exchange("hello"), "hello");
        EXPECT_EQ(link.close(), report);
    }
}

TEST(TlsChannel, CarriesFarMoreThanTheSocketsHold) {
    std::string bytes(16 << 20, '\0');
    // Varied bytes show up lost, repeated or reordered pieces, which equal ones would hide. The
    // generator keeps its default seed, so each run sends the same 16 MiB.
    std::ranges::generate(bytes, [random = std::minstd_rand()]() mutable { return static_cast<char>(random()); });
    // Compared inside EXPECT_TRUE, so that a failure does not print both texts in full.
    EXPECT_TRUE(linkTo({}).exchange(bytes) == bytes);
}

TEST(TlsChannel, AlertsOfDecryptedBytesAndThenFallsSilent) {
    Link link = linkTo({});
    ASSERT_TRUE(link.turnsActive());
    InsTlsChannel* channel = link.channel();
    // Offset 1 and length 5 cut "abcde" out of the buffer, so a channel that ignored either would
    // send a dash.
    ASSERT_EQ(ins___TlsChannelSend(channel, pb::buffer("-abcde-"), 1, 5, false), 5);

    Ref received = pbBufferCreate();
    while (pbBufferLength(received) < 5) {
        ASSERT_TRUE(test::waitFor(channel, insTlsChannelReceiveAddAlertable));
        // A limit of 0 must take nothing. With at most 2 bytes a round, 5 bytes need three rounds
        // or more, and the later waits must be answered even if the rest is already decrypted and
        // the socket has nothing new.
        EXPECT_EQ(insTlsChannelReceive(channel, received.slot(), 0), 0);
        EXPECT_LE(insTlsChannelReceive(channel, received.slot(), 2), 2);
    }
    EXPECT_EQ(pb::byteText(received), "abcde");
    EXPECT_EQ(insTlsChannelReceive(channel, received.slot(), -1), 0);
    EXPECT_FALSE(test::waitFor(channel, insTlsChannelReceiveAddAlertable, 200));
}

TEST(TlsChannel, EndsWithAnErrorOnlyWhenTheConnectionBroke) {
    for (const auto& [manner, error] :
         {std::pair{"alert", false}, {"fin", false}, {"reset", true}, {"garbage", true}}) {
        // Each ending is tried without a map stack and with one, and must be reported alike.
        for (const Ref<InMapStack>& mapStack : {Ref<InMapStack>(), staticMap()}) {
            SCOPED_TRACE(std::string(manner) + (mapStack ? ", mapped" : ""));
            Link link = linkTo({"--leave", manner}, Role::server, mapStack);
            EXPECT_EQ(link.exchange("last words"), "last words");
            Ref rest = pbBufferCreate();
            while (!insTlsChannelEnd(link.channel())) {
                ASSERT_TRUE(test::waitFor(link.channel(), insTlsChannelReceiveAddAlertable));
                // The echo was read in full before, so nothing more may come out, not even when
                // the peer leaves with garbage.
                EXPECT_EQ(insTlsChannelReceive(link.channel(), rest.slot(), -1), 0);
            }
            EXPECT_EQ(insTlsChannelError(link.channel()), error);
        }
    }
}

// The peer trusts only "self", so it rejects our certificate. In TLS 1.3 a client finishes its
// side of the handshake before the server has judged its certificate, so the refusal can arrive
// after the channel has turned active; the error must show all the same.
TEST(TlsChannel, AClientLearnsThatItWasRefused) {
    for (const char* version : {"TLSv1_2", "TLSv1_3"}) {
        Link link = linkTo({"--trust", identityFile("self"), "--version", version}, Role::client);
        EXPECT_EQ(link.exchange("hello"), "");
        EXPECT_TRUE(insTlsChannelError(link.channel())) << version;
    }
}

TEST(TlsChannel, ARefusedConnectEndsAtOnce) {
    // The timeout is the largest 64-bit signed value, so only the refused connection can end the
    // channel within the wait.
    const Ref stack = test::tlsStack(test::x509Options({"authority"}), "handshakeTimeout 9223372036854775807");
    const Ref unused = inTcpAddressCreate(test::address("127.0.0.1"), 1);
    const Ref channel = insTlsChannelTryCreate(stack, test::policyFor(""), test::loopbackStack(), nullptr, nullptr,
                                               nullptr, -1, unused, IN_TCP_FLAGS_NONE, nullptr);
    ASSERT_TRUE(test::waitFor(channel, insTlsChannelEndAddSignalable));
    EXPECT_TRUE(insTlsChannelError(channel));
}

TEST(TlsChannel, UnloadingJustAfterReleasingLiveChannelsLeavesNothing) {
    const auto sockets = [] {
        return test::outputOf(
            {"find", "/proc/" + std::to_string(getpid()) + "/fd", "-ignore_readdir_race", "-lname", "socket:*"});
    };
    // The baseline is taken with the runtime down, so that sockets of its own do not count.
    pbRuntimeShutdown();
    const std::string before = sockets();
    test::startRuntime(test::defaultRuntimeFlags(), "ins");
    {
        // The channels are at different stages when the scope releases them, and the shutdown
        // follows at once, with no wait for them to wind down.
        Link established = linkTo({});
        ASSERT_TRUE(established.turnsActive());
        const Link shakingHands = linkTo({"--plain", ""});
        const Link connecting = linkTo({}, Role::client);
    }
    pbRuntimeShutdown();
    EXPECT_EQ(pbModule()->sorts, 0);
    EXPECT_EQ(sockets(), before);
    test::startRuntime(test::defaultRuntimeFlags(), "ins");
}

}  // namespace
