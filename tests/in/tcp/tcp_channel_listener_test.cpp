#include <in/in_tcp_channel_listener.h>

#include <cs/cs_object.h>
#include <in/in_filter.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "in/support/dnsmasq.hpp"
#include "in/support/stack.hpp"
#include "in/support/tcp.hpp"
#include "support/abort.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

Ref<InStack> stackWithRange(int firstPort, int count) {
    return test::loopbackStack("tcpOptions { portRange { firstPort " + std::to_string(firstPort) + "\n count " +
                               std::to_string(count) + " } }");
}

bool wasClosed(const pb::Descriptor& socket) {
    char byte;
    return read(socket.get(), &byte, 1) == 0;
}

TEST(TcpListener, TakesItsPortFromTheRange) {
    const Ref stack = stackWithRange(6000, 2);
    const Ref first = test::tryListen(stack);
    const Ref second = test::tryListen(stack);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::min(test::portOf(first), test::portOf(second)), 6000);
    EXPECT_EQ(std::max(test::portOf(first), test::portOf(second)), 6001);

    EXPECT_FALSE(test::tryListen(stack));
    EXPECT_FALSE(test::tryListen(stack, 6000));
    EXPECT_TRUE(test::tryListen(stack, 6002));
    EXPECT_FALSE(test::tryListen(stackWithRange(6010, 0)));
}

TEST(TcpListener, ItsPortCanBeTakenAgainWhileItsChannelsLive) {
    const Ref stack = test::loopbackStack();
    Ref listener = test::tryListen(stack, 6020);
    const pb::Descriptor client = test::connectSocket(test::addressOf(listener));
    const Ref channel = test::acceptNext(listener);
    listener = nullptr;
    EXPECT_TRUE(test::tryListen(stack, 6020));
}

TEST(TcpListener, AProposalIsAcceptedOnceOrClosed) {
    const Ref listener = inTcpChannelListenerTryCreate(test::loopbackStack(), nullptr, nullptr, nullptr, -1,
                                                       IN_TCP_FLAG_NO_DELAY, nullptr);
    EXPECT_FALSE(Ref(inTcpChannelListenerListen(listener)));

    const pb::Descriptor dropped = test::connectSocket(test::addressOf(listener));
    EXPECT_TRUE(test::nextProposal(listener));
    EXPECT_TRUE(wasClosed(dropped));

    const pb::Descriptor kept = test::connectSocket(test::addressOf(listener));
    Ref proposal = test::nextProposal(listener);
    const Ref channel = inTcpChannelProposalAccept(proposal);
    ASSERT_TRUE(channel);
    EXPECT_FALSE(Ref(inTcpChannelProposalAccept(proposal)));
    proposal = nullptr;

    EXPECT_TRUE(inTcpChannelActive(channel));
    EXPECT_EQ(inTcpChannelFlags(channel), IN_TCP_FLAG_NO_DELAY);
    EXPECT_EQ(inTcpChannelSend(channel, pb::buffer("x"), 0, 1), 1);
    EXPECT_FALSE(wasClosed(kept));
}

TEST(TcpListener, ClosesWhatAFilterFromTheDatabaseDenies) {
    const test::Dnsmasq dns({"--host-record=friend.test,127.0.0.3"});
    const Ref stackName = pb::string("lan");
    const Ref filterName = pb::string("friends");
    const pb::ScopeExit removal([&] {
        csObjectTableDelObject(filterName);
        csObjectTableDelObject(stackName);
    });
    const Ref stack = pb::as<InStack>(
        csObjectTableTryCreateObject(stackName, pb::string("IN_STACK"), test::store("address 127.0.0.1")));
    const Ref filter =
        pb::as<InFilter>(csObjectTableTryCreateObject(filterName, pb::string("IN_FILTER"), test::store(R"(
        stackName lan
        entries {
            0 { host 127.0.0.2
                flags IN_FILTER_ENTRY_FLAG_ADDRESS }
            1 { host friend.test
                flags IN_FILTER_ENTRY_FLAG_DNS_QUERY_ADDRESSES }
        })")));
    ASSERT_TRUE(test::waitUntil([&] { return inFilterCheck(filter, test::address("127.0.0.3")); }));

    const Ref listener = inTcpChannelListenerTryCreate(stack, nullptr, nullptr, filter, -1, 0, nullptr);
    for (const char* permitted : {"127.0.0.2", "127.0.0.3"}) {
        const pb::Descriptor denied = test::connectSocket(test::addressOf(listener), "127.0.0.4");
        const pb::Descriptor client = test::connectSocket(test::addressOf(listener), permitted);
        const Ref proposal = test::nextProposal(listener);
        ASSERT_TRUE(proposal);
        const Ref remote = inTcpChannelProposalRemoteAddress(proposal);
        EXPECT_TRUE(pb::equal(test::address(permitted), Ref(inTcpAddressAddress(remote))));
        EXPECT_TRUE(wasClosed(denied));
    }
}

TEST(TcpListener, AnRtpRtcpPairIsAnEvenPortAndTheNext) {
    const Ref obstacle = test::tryListen(test::loopbackStack(), 6131);
    const struct {
        int firstPort;
        int count;
        int rtpPort;  ///< 0 for no pair.
    } cases[] = {{6100, 2, 6100}, {6111, 4, 6112}, {65533, 9, 65534}, {6120, 1, 0}, {6121, 2, 0}, {6130, 2, 0}};

    Ref<InTcpChannelListener> rtp;
    Ref<InTcpChannelListener> rtcp;
    for (const auto& [firstPort, count, rtpPort] : cases) {
        SCOPED_TRACE(firstPort);
        const Ref stack = stackWithRange(firstPort, count);
        // The search begins at a random port.
        for (int round = 0; round < 10; ++round) {
            EXPECT_EQ(inTcpChannelListenerTryCreateRtpRtcp(rtp.slot(), rtcp.slot(), stack, nullptr, nullptr, nullptr,
                                                           IN_TCP_FLAG_NO_DELAY, nullptr),
                      rtpPort != 0);
            EXPECT_EQ(rtp ? test::portOf(rtp) : 0, rtpPort);
            EXPECT_EQ(rtcp ? test::portOf(rtcp) - 1 : 0, rtpPort);
            EXPECT_TRUE(!rtcp || inTcpChannelListenerFlags(rtcp) == IN_TCP_FLAG_NO_DELAY);
        }
    }
}

/// A proposal backend that is a signal, which it asserts when it is halted.
Ref<InTcpChannelProposalPeer> signalPeer(PbSignal* halted, InTcpPeerAcceptFunc accept) {
    return inTcpChannelProposalPeerCreate(
        pb::obj(halted), [](PbObj* backend) { pbSignalAssert(pbSignalFrom(backend)); }, [](PbObj*, TrAnchor*) {},
        [](PbObj*, InStack**, InTcpAddress**, InTcpAddress**, int64_t*) {}, accept);
}

TEST(TcpPeer, HaltsItsBackendWithItsLastReference) {
    const Ref halted = pbSignalCreate();
    Ref peer = signalPeer(halted, [](PbObj*) -> PB_NEW(InTcpChannelPeer) { return nullptr; });
    EXPECT_FALSE(pbSignalAsserted(halted));
    peer = nullptr;
    EXPECT_TRUE(pbSignalAsserted(halted));
}

TEST(TcpPeerDeathTest, NamesAMissingFunction) {
    EXPECT_ABORT(signalPeer(nullptr, nullptr), "acceptFunc");
}

}  // namespace
