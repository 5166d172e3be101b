#include <in/in_map_static_stack.h>

#include <cs/cs_object.h>
#include <in/in_map_stack.h>
#include <in/in_tcp_channel_listener.h>
#include <in/in_tcp_channel_listener_peer.h>
#include <in/in_udp_channel.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include "in/support/dnsmasq.hpp"
#include "in/support/stack.hpp"
#include "in/support/tcp.hpp"
#include "in/support/udp.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

std::string text(const Ref<PbObj>& object) {
    return pb::utf8(pb::format("%o", object));
}

class MappedChannel : public testing::Test {
protected:
    ~MappedChannel() override { csObjectTableDelObject(pb::string("nat")); }

    /// Ports 5000 to 5099 appear 1000 higher for TCP, and 2000 higher for UDP.
    void mapTo(const std::string& host) {
        const Ref nat = csObjectTableTryCreateObject(pb::string("nat"), pb::string("IN_MAP_STATIC_STACK"),
                                                     test::store("host " + host + R"(
                tcpPortMappings [ { portRange { firstPort 5000
                                                count 100 }
                                    offset 1000 } ]
                udpPortMappings [ { portRange { firstPort 5000
                                                count 100 }
                                    offset 2000 } ]
            )"));
        map = inMapStackCreate(Ref(inMapOptionsRestore(test::store("backendStackName nat"))), nullptr);
    }

    Ref<InTcpChannelListener> listen(int64_t port) {
        return inTcpChannelListenerTryCreate(stack, nullptr, map, nullptr, port, 0, nullptr);
    }

    Ref<InTcpChannel> connect(InTcpChannelListener* listener, int64_t localPort) {
        return inTcpChannelTryCreate(stack, nullptr, map, nullptr, localPort,
                                     Ref(inTcpChannelListenerLocalAddress(listener)), 0, nullptr);
    }

    Ref<InUdpChannel> openUdp(int64_t port) {
        return inUdpChannelTryCreate(stack, nullptr, map, nullptr, port, 0, nullptr);
    }

    static Ref<InTcpChannel> accept(InTcpChannelListener* listener) {
        EXPECT_TRUE(test::waitFor(listener, inTcpChannelListenerListenAddAlertable));
        return pb::convert(Ref(inTcpChannelListenerListen(listener)), inTcpChannelProposalAccept);
    }

    static std::string receive(InTcpChannel* channel) {
        EXPECT_TRUE(test::waitFor(channel, inTcpChannelReceiveAddAlertable));
        Ref received = pbBufferCreate();
        inTcpChannelReceive(channel, received.slot(), -1);
        return std::string(pb::byteText(received));
    }

    static std::string mappedAddress(InTcpChannel* channel) {
        EXPECT_TRUE(test::waitFor(channel, inTcpChannelMappedAddSignalable));
        return text(inTcpChannelMappedLocalAddress(channel));
    }

    const Ref<InStack> stack = test::loopbackStack();
    Ref<InMapStack> map;
};

TEST_F(MappedChannel, ListenersAndChannelsReportTheMappedHostAndPort) {
    mapTo("192.0.2.1");
    const Ref listener = listen(5000);
    ASSERT_TRUE(test::waitFor(listener, inTcpChannelListenerMappedAddSignalable));
    EXPECT_EQ(text(inTcpChannelListenerMappedLocalAddress(listener)), "192.0.2.1:6000");
    EXPECT_EQ(text(inTcpChannelListenerLocalAddress(listener)), "127.0.0.1:5000");

    const Ref client = connect(listener, 5001);
    const Ref server = accept(listener);
    EXPECT_EQ(mappedAddress(client), "192.0.2.1:6001");
    EXPECT_EQ(mappedAddress(server), "192.0.2.1:6000");

    ASSERT_TRUE(test::waitFor(client, inTcpChannelActiveAddSignalable));
    inTcpChannelTerminate(client);
    EXPECT_EQ(receive(server), "");
    EXPECT_TRUE(test::waitFor(server, inTcpChannelEndAddSignalable));
    EXPECT_FALSE(inTcpChannelError(server));
    EXPECT_EQ(mappedAddress(server), "192.0.2.1:6000");
}

TEST_F(MappedChannel, TheReceiveThatMeetsTheEndTellsIt) {
    // Once the end is met, the channel takes no alertables, so a user that waits on the alert learns of it only so.
    mapTo("192.0.2.1");
    const Ref listener = listen(5040);
    for (int64_t port = 5041; port < 5061; ++port) {
        const Ref client = connect(listener, port);
        const Ref server = accept(listener);
        ASSERT_TRUE(test::waitFor(client, inTcpChannelActiveAddSignalable));
        inTcpChannelTerminate(client);
        EXPECT_EQ(receive(server), "");
        EXPECT_TRUE(inTcpChannelEnd(server)) << "from port " << port;
        EXPECT_FALSE(inTcpChannelError(server));
    }
}

TEST_F(MappedChannel, AUdpChannelReportsTheMappedHostAndPortOrAnError) {
    mapTo("192.0.2.1");
    const Ref covered = openUdp(5000);
    ASSERT_TRUE(test::waitFor(covered, inUdpChannelMappedAddSignalable));
    EXPECT_EQ(text(inUdpChannelMappedLocalAddress(covered)), "192.0.2.1:7000");

    const Ref uncovered = openUdp(5100);
    ASSERT_TRUE(test::waitFor(uncovered, inUdpChannelErrorAddSignalable));
    EXPECT_FALSE(inUdpChannelMapped(uncovered));

    // A channel in error still sends, but does not receive, nor wake its user for what waits.
    inUdpChannelSendBuffer(covered, test::udpAddress("127.0.0.1", 5100), pb::buffer("ping"));
    inUdpChannelSendBuffer(uncovered, test::udpAddress("127.0.0.1", 5000), pb::buffer("pong"));
    EXPECT_EQ(test::nextDatagram(covered), "127.0.0.1:5100 pong");
    EXPECT_FALSE(Ref(inUdpChannelReceive(uncovered, -1)));
    EXPECT_FALSE(test::waitFor(uncovered, inUdpChannelReceiveAddAlertable, 50));
}

TEST_F(MappedChannel, TrafficDoesNotWaitForTheLookup) {
    const test::Dnsmasq dns({"--host-record=nat.test,192.0.2.2"});
    dns.pause();
    mapTo("nat.test");
    const Ref listener = listen(5010);
    const Ref client = connect(listener, 5011);
    const Ref server = accept(listener);
    ASSERT_TRUE(test::waitFor(client, inTcpChannelActiveAddSignalable));
    EXPECT_EQ(inTcpChannelSend(client, pb::buffer("early"), 0, 5), 5);
    EXPECT_EQ(receive(server), "early");
    EXPECT_FALSE(inTcpChannelMapped(client));

    dns.resume();
    EXPECT_EQ(mappedAddress(client), "192.0.2.2:6011");
}

TEST_F(MappedChannel, AnUncoveredPortIsAnError) {
    mapTo("192.0.2.1");
    const Ref listener = listen(5100);
    const Ref client = connect(listener, 4999);
    EXPECT_TRUE(test::waitFor(listener, inTcpChannelListenerErrorAddSignalable));
    EXPECT_FALSE(inTcpChannelListenerMapped(listener));
    ASSERT_TRUE(test::waitFor(client, inTcpChannelEndAddSignalable));
    EXPECT_TRUE(inTcpChannelError(client));
    EXPECT_FALSE(Ref(inTcpChannelMappedLocalAddress(client)));
}

TEST_F(MappedChannel, AChannelWhoseMappingFailedLetsItsConnectionGo) {
    mapTo("192.0.2.1");
    const Ref listener = test::tryListen(stack);
    const Ref client = connect(listener, 4999);
    const Ref server = test::acceptNext(listener);
    ASSERT_TRUE(server);
    ASSERT_TRUE(test::waitFor(client, inTcpChannelEndAddSignalable));
    EXPECT_TRUE(inTcpChannelError(client));

    // Receiving comes first: a send that reached the connection, whose sending side is shut, would fail it, and the
    // connection would then refuse to receive by itself.
    EXPECT_EQ(inTcpChannelSend(server, pb::buffer("late"), 0, 4), 4);
    EXPECT_FALSE(test::waitFor(client, inTcpChannelReceiveAddAlertable, 50));
    Ref received = pbBufferCreate();
    EXPECT_EQ(inTcpChannelReceive(client, received.slot(), -1), 0);
    EXPECT_EQ(inTcpChannelSend(client, pb::buffer("too late."), 0, 9), 0);
    EXPECT_EQ(test::receiveAll(server), "");
    EXPECT_FALSE(inTcpChannelError(server));
}

TEST_F(MappedChannel, AListenerWhoseMappingFailedLeavesItsConnectionsWaiting) {
    mapTo("192.0.2.1");
    const Ref listener = listen(5100);
    const pb::Descriptor remote = test::connectSocket(Ref(inTcpChannelListenerLocalAddress(listener)));
    ASSERT_TRUE(test::waitFor(listener, inTcpChannelListenerErrorAddSignalable));
    EXPECT_FALSE(Ref(inTcpChannelListenerListen(listener)));
    EXPECT_FALSE(test::waitFor(listener, inTcpChannelListenerListenAddAlertable, 50));
    // Whoever asks the peer itself still gets the connection, which would be mapped on its own.
    EXPECT_TRUE(Ref(inTcpChannelListenerPeerListen(Ref(inTcpChannelListenerPeer(listener)))));
}

TEST_F(MappedChannel, AFailedConnectionStaysAFailure) {
    mapTo("192.0.2.1");
    const Ref nobody = inTcpAddressCreate(test::address("127.0.0.1"), 9);
    const Ref client = inTcpChannelTryCreate(stack, nullptr, map, nullptr, 5020, nobody, 0, nullptr);
    ASSERT_TRUE(client);
    ASSERT_TRUE(test::waitFor(client, inTcpChannelEndAddSignalable));
    EXPECT_TRUE(inTcpChannelError(client));
}

TEST_F(MappedChannel, NothingIsCreatedWithoutABackend) {
    const Ref unmapped = listen(5030);
    map = inMapStackCreate(Ref(inMapOptionsCreate()), nullptr);
    EXPECT_FALSE(listen(5031));
    EXPECT_FALSE(connect(unmapped, 5032));
    EXPECT_FALSE(openUdp(5033));
}

}  // namespace
