/*
 * Checks that the payload setters of a UDP packet pick the right bytes of a buffer, and that
 * changing a packet through one reference leaves other holders of it untouched.
 */
#include <in/in_udp_packet.h>

#include <pb/cxx/buffer.hpp>

#include <gtest/gtest.h>

#include "in/support/udp.hpp"

namespace {

std::string payloadOf(InUdpPacket* packet) {
    // Copied into a string, since the temporary reference to the payload ends with this statement.
    return std::string(pb::byteText(Ref(inUdpPacketPayload(packet))));
}

TEST(UdpPacket, EachPayloadSetterTakesItsPartOfTheBuffer) {
    const Ref source = pb::buffer("0123456789");
    using Set = void (*)(InUdpPacket**, PbBuffer*);
    // The numbers are an offset and a length for the inner and outer parts: 2 and 3 select "234",
    // and outer keeps what surrounds it.
    const std::pair<Set, const char*> cases[] = {
        {[](InUdpPacket** packet, PbBuffer* buffer) { inUdpPacketSetPayloadInner(packet, buffer, 2, 3); }, "234"},
        {[](InUdpPacket** packet, PbBuffer* buffer) { inUdpPacketSetPayloadOuter(packet, buffer, 2, 3); }, "0156789"},
        {[](InUdpPacket** packet, PbBuffer* buffer) { inUdpPacketSetPayloadLeading(packet, buffer, 4); }, "0123"},
        {[](InUdpPacket** packet, PbBuffer* buffer) { inUdpPacketSetPayloadTrailing(packet, buffer, 4); }, "6789"},
        {[](InUdpPacket** packet, PbBuffer* buffer) { inUdpPacketSetPayloadTrailing(packet, buffer, 0); }, ""},
    };
    for (const auto& [set, expected] : cases) {
        // Starts with a payload that no case expects, so a setter that does nothing fails even
        // where the result is empty.
        Ref packet = inUdpPacketCreateWithPayloadBytes(test::udpAddress("192.0.2.1", 5060),
                                                       reinterpret_cast<const uint8_t*>("old"), 3);
        set(packet.slot(), source);
        EXPECT_EQ(payloadOf(packet), expected);
        EXPECT_EQ(inUdpPacketPayloadLength(packet), std::ssize(std::string_view(expected)));
    }
    EXPECT_EQ(pb::byteText(source), "0123456789");
}

TEST(UdpPacket, ASharedPacketIsCopiedBeforeItChanges) {
    const Ref original = inUdpPacketCreateWithPayload(test::udpAddress("192.0.2.1", 5060), pb::buffer("first"));
    // A second reference to the same packet, which obliges the setters to put a copy in this slot.
    Ref packet = original;
    inUdpPacketSetPayloadBytes(packet.slot(), reinterpret_cast<const uint8_t*>("second"), 6);
    inUdpPacketSetRemoteAddress(packet.slot(), test::udpAddress("::1", 5061));

    EXPECT_EQ(payloadOf(original), "first");
    EXPECT_EQ(payloadOf(packet), "second");
    EXPECT_EQ(inUdpAddressPort(Ref(inUdpPacketRemoteAddress(original))), 5060);
    EXPECT_EQ(inUdpAddressPort(Ref(inUdpPacketRemoteAddress(packet))), 5061);
    // Without a payload given, the packet reads as empty.
    EXPECT_EQ(payloadOf(Ref(inUdpPacketCreate(test::udpAddress("192.0.2.1", 1)))), "");
}

}  // namespace
