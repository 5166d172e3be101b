// What decides whether an outgoing channel comes about, and how its socket is set up.

#include <in/in_filter.h>
#include <in/in_map_stack.h>
#include <in/in_tcp_channel.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <set>

#include "in/support/marking.hpp"
#include "in/support/stack.hpp"
#include "in/support/tcp.hpp"
#include "support/command.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

int64_t localPortOf(InTcpChannel* channel) {
    return inTcpAddressPort(Ref(inTcpChannelLocalAddress(channel)));
}

/// What `ss` says of the channel's socket.
std::string socketReport(InTcpChannel* channel) {
    // The source port picks out one end of the connection, because the other end on this machine
    // has that port as its destination. The state leaves out the listening socket, which shares
    // its port with accepted channels.
    return test::outputOf(
        {"ss", "-Htno", "--tos", "state", "established", "sport", "=", std::to_string(localPortOf(channel))});
}

// Offers one remote address that accepts connections and one that refuses them. The second relies
// on nothing listening on port 9 of the loopback address.
class TcpSetup : public testing::Test {
protected:
    const Ref<InTcpChannelListener> listener = test::tryListen(test::loopbackStack());
    const Ref<InTcpAddress> open = test::addressOf(listener);
    const Ref<InTcpAddress> closed = test::tcpAddress("127.0.0.1", 9);
};

TEST_F(TcpSetup, BothEndsAgreeOnTheirAddresses) {
    const Ref outgoing =
        inTcpChannelTryCreate(test::loopbackStack(), nullptr, nullptr, nullptr, 5000, open, 0xFF, nullptr);
    const Ref incoming = test::acceptNext(listener);
    ASSERT_TRUE(outgoing && incoming);
    // All eight low bits were passed in, but only the three known ones remain: 0xFF becomes 7.
    EXPECT_EQ(inTcpChannelFlags(outgoing), 7);

    const Ref local = test::tcpAddress("127.0.0.1", 5000);
    EXPECT_TRUE(pb::equal(local, Ref(inTcpChannelLocalAddress(outgoing))));
    // Without a map stack the mapped address is simply the local one, and the signal for it comes
    // all the same.
    EXPECT_TRUE(pb::equal(local, Ref(inTcpChannelMappedLocalAddress(outgoing))));
    EXPECT_TRUE(pb::equal(local, Ref(inTcpChannelRemoteAddress(incoming))));
    EXPECT_TRUE(pb::equal(open, Ref(inTcpChannelLocalAddress(incoming))));
    EXPECT_TRUE(test::waitFor(outgoing, inTcpChannelMappedAddSignalable));
}

TEST_F(TcpSetup, FailsWhereNoSocketCanConnect) {
    const Ref stack = test::loopbackStack();
    // The address belongs to no local interface, so the stack has nothing to bind to.
    EXPECT_FALSE(test::tryConnect(test::stack("address 192.0.2.1"), open)) << "the stack is down";
    EXPECT_FALSE(test::tryConnect(stack, test::tcpAddress("192.0.2.1", 9))) << "no route";
    EXPECT_FALSE(test::tryConnect(stack, test::tcpAddress("::1", 9))) << "the other IP version";
}

TEST_F(TcpSetup, TracesThatTheLocalPortIsTaken) {
    const Ref stack = test::loopbackStack();
    const Ref told = pbSignalCreate();
    const auto record = [](PbObj* signal, PbString*, bool notable, PbString* line) {
        // The recorder sees other trace lines too, so only a notable one with this beginning
        // counts. Renaming the traced function or rewording its message makes the test fail.
        if (notable && pb::utf8(line).starts_with(
                           "[in___TcpChannelUnixClosureTryBindSocket()] bind(): -1, error: Address already in use")) {
            pbSignalAssert(pbSignalFrom(signal));
        }
    };
    // Must exist before the attempt and is destroyed before the signal that it asserts.
    const Ref recorder = trRecorderCreate(record, told.obj());
    // The listener already holds this port on the same address, so bind fails before any connect
    // is tried.
    EXPECT_FALSE(test::tryConnect(stack, open, test::portOf(listener)));
    EXPECT_TRUE(pbSignalAsserted(told));
}

TEST_F(TcpSetup, ARefusedChannelDoesNotContactItsRemote) {
    const Ref stack = test::loopbackStack();
    // A filter made from untouched options is expected to deny the remote.
    const Ref refusing = inFilterCreate(Ref(inFilterOptionsCreate()), nullptr);
    // Names a backend stack that this test never creates, so no mapping can be had.
    const Ref unmapped = inMapStackCreate(Ref(inMapOptionsRestore(test::store("backendStackName nobody"))), nullptr);
    EXPECT_FALSE(Ref(inTcpChannelTryCreate(stack, nullptr, nullptr, refusing, -1, open, 0, nullptr)));
    EXPECT_FALSE(Ref(inTcpChannelTryCreate(stack, nullptr, unmapped, nullptr, -1, open, 0, nullptr)));

    // Connections are proposed in the order in which they came.
    const pb::Descriptor later = test::connectSocket(open);
    // Had one of the refused attempts reached the listener, it would stand in the queue ahead of
    // the plain socket, and the address compared below would be a different one.
    const Ref first = test::acceptNext(listener);
    ASSERT_TRUE(first);
    EXPECT_TRUE(pb::equal(Ref(inTcpChannelRemoteAddress(first)), test::tcpAddressOf(later.get())));
}

TEST_F(TcpSetup, ARefusalBlacklistsUntilTheTimeout) {
    // Long enough for a loaded machine to try again before it ends.
    const Ref stack = test::loopbackStack("tcpOptions { blacklistEnabled true \n blacklistTimeout 3000 }");
    Ref refused = test::tryConnect(stack, closed);
    ASSERT_TRUE(test::waitFor(refused, inTcpChannelErrorAddSignalable));
    refused = nullptr;

    EXPECT_FALSE(test::tryConnect(stack, closed));
    // The blacklist goes by address and port: this remote has the same IP address as the refused
    // one and is still reachable.
    EXPECT_TRUE(test::tryConnect(stack, open));
    // Only creation has to succeed again. Nobody listens there still, so the new channel would be
    // refused in its turn.
    EXPECT_TRUE(test::waitUntil([&] { return test::tryConnect(stack, closed) != nullptr; }));
}

TEST_F(TcpSetup, AMapStackWithoutBackendFailsAndBlacklistsNobody) {
    const Ref stack = test::loopbackStack("tcpOptions { blacklistEnabled true }");
    const Ref mapStack = inMapStackCreate(Ref(inMapOptionsCreate()), nullptr);
    EXPECT_FALSE(Ref(inTcpChannelTryCreate(stack, nullptr, mapStack, nullptr, -1, closed, 0, nullptr)));
    // The failure was local and the remote was never asked. An entry for it would block later
    // channels to a remote that had refused nothing.
    EXPECT_FALSE(in___StackTcpIsBlacklisted(stack, closed));
}

TEST_F(TcpSetup, EachPortOfARangeServesOneChannel) {
    // Ten ports from 65533 would run to 65542, but ports end at 65535, which leaves three.
    const Ref stack = test::loopbackStack("tcpOptions { portRange { firstPort 65533 \n count 10 } }");
    // Each to a remote of its own, for the kernel would let these share a port.
    std::vector<Ref<InTcpChannelListener>> remotes;
    // Keeps each listener in remotes, so that it stays open for as long as the channels connected
    // to it. A local port of -1 leaves the choice to the range.
    const auto tryConnect = [&](int64_t localPort = -1) {
        remotes.push_back(test::tryListen(test::loopbackStack()));
        return test::tryConnect(stack, test::addressOf(remotes.back()), localPort);
    };

    Ref<InTcpChannel> channels[3];
    std::set<int64_t> ports;
    for (Ref<InTcpChannel>& channel : channels) {
        channel = tryConnect();
        ASSERT_TRUE(channel);
        ports.insert(localPortOf(channel));
    }
    EXPECT_EQ(ports, (std::set<int64_t>{65533, 65534, 65535}));
    // All three ports are in use now, so a fourth channel cannot be had.
    EXPECT_FALSE(tryConnect());
    EXPECT_TRUE(tryConnect(5001)) << "a given port is not bound to the range";

    const int64_t freed = localPortOf(channels[1]);
    channels[1] = nullptr;
    // The released channel may still be closing its socket, so the port can take a moment to come
    // free. Until then each attempt gives null.
    ASSERT_TRUE(test::waitUntil([&] { return (channels[1] = tryConnect()) != nullptr; }));
    // The other two channels still hold their ports, so only the freed one can be handed out.
    EXPECT_EQ(localPortOf(channels[1]), freed);
}

TEST_F(TcpSetup, MarksBothEndsAndKeepsThemAlive) {
    // The voice default is seen below as 0xB8: code point 46 shifted over the two lowest bits of
    // the byte, 46 * 4 = 184.
    const Ref qos = inQosStackCreate(Ref(inQosOptionsRestore(test::store("defaults IN_QOS_DEFAULTS_VOICE"))), nullptr);
    const struct {
        const char* stack;
        // Keep-alive is turned on by the flag in the first case and by the stack's options in the
        // second, so either must be enough.
        int64_t flags;
        // The report shows the time that remains. 1230000 ms are 20 minutes and 30 seconds, so it
        // still begins with 20min while the first half minute runs down.
        const char* timer;
        const char* marking;
    } cases[] = {
        {"address 127.0.0.1 \n tcpOptions { keepAliveTime 1230000 }", IN_TCP_FLAG_KEEP_ALIVE, "keepalive,20min",
         "tos:0xb8"},
        // The longest time that Linux takes is 546 minutes and 7 seconds. IPv6 is marked by its traffic class.
        {"address ::1 \n tcpOptions { keepAliveEnabled true \n keepAliveTime 9223372036854775807 }", IN_TCP_FLAGS_NONE,
         "keepalive,546min", "tclass:0xb8"},
    };
    for (const auto& [options, flags, timer, marking] : cases) {
        const Ref stack = test::stack(options);
        const Ref marked = inTcpChannelListenerTryCreate(stack, qos, nullptr, nullptr, -1, flags, nullptr);
        const Ref outgoing =
            inTcpChannelTryCreate(stack, qos, nullptr, nullptr, -1, test::addressOf(marked), flags, nullptr);
        // The accepted end gets marking and flags only through the listener, so both ends are
        // examined.
        for (const Ref<InTcpChannel>& channel : {outgoing, test::acceptNext(marked)}) {
            const std::string report = socketReport(channel);
            for (const char* expected : {"tos:0xb8", marking, timer, "class_id:0x5"}) {
                EXPECT_PRED_FORMAT2(testing::IsSubstring, expected, report);
            }
        }
    }
    // The channel is a temporary that lives until the end of the statement, so it is still open
    // while the report is made.
    EXPECT_PRED_FORMAT2(testing::IsNotSubstring, "keepalive",
                        socketReport(test::tryConnect(test::loopbackStack(), open)));
}

TEST_F(TcpSetup, TheRemoteSeesTheMarkingOfEitherVersion) {
    const Ref qos = inQosStackCreate(Ref(inQosOptionsRestore(test::store("defaults IN_QOS_DEFAULTS_VOICE"))), nullptr);
    for (const char* address : {"127.0.0.1", "::1"}) {
        SCOPED_TRACE(address);
        const pb::Descriptor remote = test::markingReceiver(address, SOCK_STREAM);
        const Ref channel = inTcpChannelTryCreate(test::stack(std::string("address ") + address), qos, nullptr, nullptr,
                                                  -1, test::tcpAddressOf(remote.get()), 0, nullptr);
        ASSERT_TRUE(channel);
        // Blocks until the connection has arrived.
        const pb::Descriptor accepted(accept4(remote.get(), nullptr, nullptr, SOCK_CLOEXEC));
        // A channel that is not yet active takes no bytes, and the send below would give 0.
        ASSERT_TRUE(test::waitFor(channel, inTcpChannelActiveAddSignalable));
        EXPECT_EQ(inTcpChannelSend(channel, pb::buffer("x"), 0, 1), 1);
        // Reads the marking from what arrived, where a report on the sending socket would show
        // only its setting.
        EXPECT_EQ(test::nextByteMarking(accepted.get()), 0xB8);
    }
}

TEST_F(TcpSetup, ConnectsFromALinkLocalAddress) {
    // With nodad the address skips duplicate detection, during which it could not be bound yet.
    test::outputOf({"ip", "address", "add", "fe80::1/64", "dev", "lo", "nodad"});
    const Ref stack = test::stack("address fe80::1");
    // The stack learns of the new address by an update that can come after the command has ended.
    ASSERT_TRUE(test::waitUntil(stack, inStackUpdateAddSignalable, [&] { return inStackUp(stack); }));

    const Ref scoped = test::tryListen(stack);
    ASSERT_TRUE(scoped);
    // A link-local address is valid on one interface only, and the kernel needs to know which one
    // in order to connect.
    const Ref channel = test::tryConnect(stack, test::addressOf(scoped));
    ASSERT_TRUE(channel);
    EXPECT_TRUE(test::waitFor(channel, inTcpChannelActiveAddSignalable));
}

TEST_F(TcpSetup, StartedCommandsInheritNoSocket) {
    // The listing is that of the started command itself, so any descriptor it inherits appears as
    // an additional line.
    const auto inherited = [] { return test::outputOf({"ls", "/proc/self/fd"}); };
    const std::string before = inherited();
    const Ref stack = test::loopbackStack();
    const Ref another = test::tryListen(stack);
    const Ref outgoing = test::tryConnect(stack, test::addressOf(another));
    // Left as a proposal, so that the accepted socket is covered before it becomes a channel. The
    // listening and the outgoing socket are open as well.
    const Ref proposal = test::nextProposal(another);
    EXPECT_EQ(inherited(), before);
}

}  // namespace
