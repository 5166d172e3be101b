/*
 * Tests UDP channels over loopback: the forms of sending, truncation, filters, port ranges, port
 * pairs and marking. Most tests send from one channel and read at another, comparing sender
 * address and payload as one string. That something is not delivered is mostly shown by sending a
 * second datagram after it and finding this one first, which relies on loopback keeping the order.
 * Datagrams from sources that an ordinary socket could not have are injected.
 */
#include <in/in_udp_channel.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>

#include <sys/socket.h>

#include "in/support/marking.hpp"
#include "in/support/stack.hpp"
#include "in/support/udp.hpp"
#include "support/abort.hpp"
#include "support/command.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

using test::nextDatagram;

// Gives null if no channel can be opened. A port of -1 lets the stack's range decide, while any
// other value asks for just that port.
Ref<InUdpChannel> tryOpen(InStack* stack, int64_t port, InFilter* filter = nullptr, int64_t flags = 0) {
    return inUdpChannelTryCreate(stack, nullptr, nullptr, filter, port, flags, nullptr);
}

Ref<InUdpAddress> addressOf(InUdpChannel* channel) {
    return inUdpChannelLocalAddress(channel);
}

/// 0 for no channel.
int64_t portOf(InUdpChannel* channel) {
    return channel ? inUdpAddressPort(addressOf(channel)) : 0;
}

// The range covers firstPort up to firstPort + count - 1.
Ref<InStack> stackWithRange(int firstPort, int count) {
    return test::loopbackStack("udpOptions { portRange { firstPort " + std::to_string(firstPort) + "\n count " +
                               std::to_string(count) + " } }");
}

TEST(UdpChannel, EachFormOfSendingIsOneDatagram) {
    const Ref sender = tryOpen(test::loopbackStack(), 5000);
    const Ref receiver = tryOpen(test::loopbackStack(), -1);
    const Ref to = addressOf(receiver);
    const Ref digits = pb::buffer("0123456789");

    inUdpChannelSendBuffer(sender, to, digits);
    inUdpChannelSendBufferLeading(sender, to, digits, 2);
    inUdpChannelSendBufferTrailing(sender, to, digits, 2);
    // Offset 2 and count 3 select 234. The outer form after it sends what surrounds them, 01 and
    // 56789, joined in one datagram.
    inUdpChannelSendBufferInner(sender, to, digits, 2, 3);
    inUdpChannelSendBufferOuter(sender, to, digits, 2, 3);
    // A packet without payload still counts as a datagram and arrives as an empty one.
    inUdpChannelSend(sender, Ref(inUdpPacketCreate(to)));
    for (const std::string payload : {"0123456789", "01", "89", "234", "0156789", ""}) {
        EXPECT_EQ(nextDatagram(receiver), "127.0.0.1:5000 " + payload);
    }
    // Nothing is left over, so no form was sent twice or in pieces.
    EXPECT_FALSE(Ref(inUdpChannelReceive(receiver, -1)));
}

TEST(UdpChannel, SendsToEachRemoteInTurn) {
    const Ref sender = tryOpen(test::loopbackStack(), 5001);
    const Ref first = tryOpen(test::loopbackStack(), -1);
    const Ref second = tryOpen(test::loopbackStack(), -1);
    // Going back to the first receiver after the second shows that no remote is carried over from
    // the send before.
    for (const auto& [receiver, payload] : {std::pair(first, "a"), {second, "b"}, {first, "c"}}) {
        // A new address object for each send, so the remote has to be told by its value and not by
        // the object.
        inUdpChannelSendBuffer(sender, Ref(inUdpAddressCreateFrom(addressOf(receiver))), pb::buffer(payload));
        EXPECT_EQ(nextDatagram(receiver), std::string("127.0.0.1:5001 ") + payload);
    }
}

TEST(UdpChannel, ADatagramIsCutToTheMaximumOfItsOwnReceive) {
    const Ref channel = tryOpen(test::stack("address \"::1\""), 5010);
    ASSERT_TRUE(channel);
    // The most that UDP carries over IPv6 without extensions: 65535 less 8 bytes of header. IPv4
    // counts its own header too and ends at 65507, hence the IPv6 stack.
    const std::string largest(65527, 'x');
    // Small and unlimited maxima alternate, so that a limit kept from the receive before would
    // show. What is cut off must be gone: if it stayed queued, the next receive would return it
    // instead of the new datagram.
    for (const auto& [maximum, kept] : {std::pair(0, 0), {-1, 65527}, {100, 100}, {INT_MAX, 65527}}) {
        inUdpChannelSendBuffer(channel, addressOf(channel), pb::buffer(largest));
        EXPECT_TRUE(nextDatagram(channel, maximum) == "[::1]:5010 " + largest.substr(0, kept)) << maximum;
    }
}

TEST(UdpChannel, PassesOverPortZeroAndKeepsEarlierSendersIntact) {
    const Ref channel = tryOpen(test::loopbackStack(), -1);
    // The order matters: one port zero lies between two valid senders, and one comes last with
    // nothing valid behind it.
    for (const uint16_t port : {7, 0, 8, 0}) {
        test::inject("lo", "127.0.0.2", port, addressOf(channel), "x");
    }
    ASSERT_TRUE(test::waitFor(channel, inUdpChannelReceiveAddAlertable));
    // Held while the next datagram is received, to show below that its remote address is not
    // overwritten: it must still say 7 and not 8.
    const Ref first = inUdpChannelReceive(channel, -1);
    ASSERT_TRUE(first);
    EXPECT_EQ(nextDatagram(channel), "127.0.0.2:8 x");
    EXPECT_EQ(inUdpAddressPort(Ref(inUdpPacketRemoteAddress(first))), 7);
    // Only the last datagram with port zero can be left, which has to look like an empty queue and
    // not like an error.
    EXPECT_FALSE(Ref(inUdpChannelReceive(channel, -1)));
    EXPECT_FALSE(inUdpChannelError(channel));
}

TEST(UdpChannel, TheFilterHoldsInBothDirections) {
    const Ref channel = tryOpen(test::loopbackStack(), -1, test::filterFor("127.0.0.2"));
    test::inject("lo", "127.0.0.3", 7, addressOf(channel), "denied");
    test::inject("lo", "127.0.0.2", 7, addressOf(channel), "permitted");
    // The denied datagram was injected first, so getting this one means that the other was
    // dropped.
    EXPECT_EQ(nextDatagram(channel), "127.0.0.2:7 permitted");

    const Ref stranger = tryOpen(test::loopbackStack(), 5020);
    inUdpChannelSendBuffer(channel, addressOf(stranger), pb::buffer("denied"));
    // Sent by the stranger to itself as a marker: had the denied datagram gone out, it would be
    // ahead in the queue.
    inUdpChannelSendBuffer(stranger, addressOf(stranger), pb::buffer("later"));
    EXPECT_EQ(nextDatagram(stranger), "127.0.0.1:5020 later");
}

TEST(UdpChannel, OneThatOnlySendsNeverReceives) {
    const Ref channel = tryOpen(test::loopbackStack(), 5030, nullptr, IN_UDP_FLAG_NO_RECEIVE);
    const Ref other = tryOpen(test::loopbackStack(), -1);
    inUdpChannelSendBuffer(other, addressOf(channel), pb::buffer("in"));
    inUdpChannelSendBuffer(channel, addressOf(other), pb::buffer("out"));
    EXPECT_EQ(nextDatagram(other), "127.0.0.1:5030 out");
    // The datagram to this channel was sent before the one just received, so 50 ms are ample for
    // it to show up if it ever would.
    EXPECT_FALSE(test::waitFor(channel, inUdpChannelReceiveAddAlertable, 50));
    EXPECT_FALSE(Ref(inUdpChannelReceive(channel, -1)));
}

TEST(UdpChannel, NeedsAFreePortAndAStackThatIsUp) {
    const Ref stack = stackWithRange(5040, 1);
    // Kept open, as the attempts that follow depend on the only port of the range being taken.
    const Ref only = tryOpen(stack, -1);
    EXPECT_EQ(portOf(only), 5040);
    EXPECT_FALSE(tryOpen(stack, -1));
    EXPECT_FALSE(tryOpen(stack, 5040));
    // A port asked for by number need not lie in the range.
    EXPECT_TRUE(tryOpen(stack, 5041));
    EXPECT_FALSE(tryOpen(test::stack("address 192.0.2.1"), -1));
}

TEST(UdpChannel, AnRtpRtcpPairIsAnEvenPortAndTheNext) {
    Ref<InUdpChannel> rtp;
    Ref<InUdpChannel> rtcp;
    // Writes into the same two variables on each call, so the second call finds them holding the
    // first pair.
    const auto tryPair = [&](InStack* stack) {
        return inUdpChannelTryCreateRtpRtcp(rtp.slot(), rtcp.slot(), stack, nullptr, nullptr, nullptr, 0, nullptr);
    };
    // The range is 6001 to 6004. 6001 is odd, and 6004 would need 6005 beside it, so only 6002
    // with 6003 fits.
    ASSERT_TRUE(tryPair(stackWithRange(6001, 4)));
    EXPECT_EQ(portOf(rtp), 6002);
    EXPECT_EQ(portOf(rtcp), 6003);

    // In 6011 and 6012 the only even port is the last, and its partner 6013 lies outside.
    EXPECT_FALSE(tryPair(stackWithRange(6011, 2)));
    // A failure must also clear the variables, which held the earlier pair until now.
    EXPECT_FALSE(rtp || rtcp);
}

TEST(UdpChannel, TheReceiverSeesTheMarkingOfEitherVersion) {
    const Ref qos = inQosStackCreate(Ref(inQosOptionsRestore(test::store("defaults IN_QOS_DEFAULTS_VOICE"))), nullptr);
    for (const char* address : {"127.0.0.1", "::1"}) {
        SCOPED_TRACE(address);
        const pb::Descriptor receiver = test::markingReceiver(address, SOCK_DGRAM);
        const Ref channel = inUdpChannelTryCreate(test::stack(std::string("address ") + address), qos, nullptr, nullptr,
                                                  -1, 0, nullptr);
        ASSERT_TRUE(channel);
        inUdpChannelSendBuffer(channel, test::udpAddressOf(receiver.get()), pb::buffer("x"));
        // Taken from the datagram as received: voice is code point 46, and 46 * 4 = 0xB8.
        EXPECT_EQ(test::nextDatagramMarking(receiver.get()), 0xB8);
    }
}

TEST(UdpChannel, StartedCommandsInheritNoSocket) {
    const auto inherited = [] { return test::outputOf({"ls", "/proc/self/fd"}); };
    const std::string before = inherited();
    const Ref channel = tryOpen(test::loopbackStack(), -1);
    Ref<InUdpChannel> rtp;
    Ref<InUdpChannel> rtcp;
    // Opens two sockets by a creation function of its own, which has to keep them from started
    // commands just as the single channel does.
    ASSERT_TRUE(inUdpChannelTryCreateRtpRtcp(rtp.slot(), rtcp.slot(), test::loopbackStack(), nullptr, nullptr, nullptr,
                                             0, nullptr));
    EXPECT_EQ(inherited(), before);
}

TEST(UdpChannelDeathTest, MisuseAborts) {
    // Port 0 is not the same as no port, which is -1, and so it does not pass this check.
    EXPECT_ABORT(tryOpen(nullptr, 0), "optionalLocalPort == IN_UDP_PORT_INVALID");
    // Offset 2 plus count 2 needs 4 bytes, but the buffer has 3.
    EXPECT_ABORT(inUdpChannelSendBufferInner(nullptr, nullptr, pb::buffer("abc"), 2, 2),
                 "pbBufferLength( buffer ) >= byteOffset + byteCount");
}

}  // namespace
