#include <in/in_udp_channel_peer.h>

#include <in/in_map_stack_backend.h>
#include <in/in_map_static_stack.h>
#include <pb/cxx/string.hpp>

#include "in/support/stack.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

/// The backend of an inner peer on port 5000 that fails on demand, as a socket does not.
struct Transport : pb::Object<Transport> {
    static constexpr char sortName[] = "TEST_TRANSPORT";

    Ref<InStack> stack = test::loopbackStack();
    Ref<PbSignal> failed = pbSignalCreate();
    Ref<PbSignal> halted = pbSignalCreate();
    int64_t bytesSent = 0;
};

Transport& transportOf(PbObj* backend) {
    return *pb::as<Transport>(backend);
}

Ref<InUdpChannelPeer> peerOf(Transport* transport) {
    const auto ignore = [](auto...) {};
    const auto never = [](auto...) { return false; };
    return inUdpChannelPeerCreate(
        pb::obj(transport), [](PbObj* self) { pbSignalAssert(transportOf(self).halted); }, ignore,
        [](PbObj* self, InStack** stack, InUdpAddress** localAddress, int64_t*) {
            pb::assign(stack, transportOf(self).stack);
            pb::assign(localAddress, inUdpAddressCreate(test::address("127.0.0.1"), 5000));
        },
        [](PbObj* self) { return pbSignalAsserted(transportOf(self).failed); },
        [](PbObj* self, PbSignalable* signalable) { pbSignalAddSignalable(transportOf(self).failed, signalable); },
        ignore, never, ignore, ignore, [](PbObj*) -> PB_NEW(InUdpAddress) { return nullptr; },
        [](PbObj* self, InUdpAddress*, const uint8_t*, int64_t byteCount) { transportOf(self).bytesSent += byteCount; },
        never, ignore, ignore);
}

Ref<InUdpChannelPeer> wrap(Transport* transport, const std::string& portRange) {
    const Ref options = inMapStaticOptionsRestore(
        test::store("host 192.0.2.1 \n udpPortMappings [ { portRange { " + portRange + " } \n offset 2000 } ]"));
    const Ref mapPeer = in___MapStackBackendTryCreatePeer(Ref(inMapStaticStackCreate(options, nullptr)).obj());
    return inMapStackPeerTryWrapUdpChannelPeer(mapPeer, peerOf(transport), nullptr);
}

TEST(MappedUdpPeer, AddsTheMappedAddressToItsInnerPeer) {
    const Ref transport = pb::make<Transport>();
    Ref peer = wrap(transport, "firstPort 5000 \n count 1");
    ASSERT_TRUE(test::waitFor(peer, inUdpChannelPeerMappedAddSignalable));
    const Ref mapped = inUdpChannelPeerMappedLocalAddress(peer);
    EXPECT_EQ(pb::utf8(Ref(inUdpAddressToString(mapped))), "192.0.2.1:7000");

    const uint8_t datagram[3] = {};
    inUdpChannelPeerSendBytes(peer, mapped, datagram, std::ssize(datagram));
    EXPECT_EQ(transport->bytesSent, 3);

    EXPECT_FALSE(inUdpChannelPeerError(peer));
    pbSignalAssert(transport->failed);
    EXPECT_TRUE(test::waitFor(peer, inUdpChannelPeerErrorAddSignalable));
    EXPECT_TRUE(inUdpChannelPeerMapped(peer));

    EXPECT_FALSE(pbSignalAsserted(transport->halted));
    peer = nullptr;
    EXPECT_TRUE(test::waitFor(transport->halted));
}

TEST(MappedUdpPeer, AnUncoveredPortIsAnError) {
    const Ref peer = wrap(pb::make<Transport>(), "firstPort 5001 \n count 1");
    EXPECT_TRUE(test::waitFor(peer, inUdpChannelPeerErrorAddSignalable));
    EXPECT_FALSE(inUdpChannelPeerMapped(peer));
}

}  // namespace
