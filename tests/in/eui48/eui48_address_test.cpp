/*
 * Checks how 48-bit addresses are read from text and octets, written back and classified. Values
 * are compared as integers whose most significant octet is the first one, and -1, which no address
 * can have, stands for a refused text.
 */
#include <in/in_eui48_address.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Eui48Address, ReadsTheFirstRunOfTwelveDigits) {
    // The a and c of "mac" are digits too, so the first run there is too short, and the search
    // does not go on to the next one. Thirteen digits are refused rather than cut to twelve.
    const std::pair<const char*, int64_t> cases[] = {
        {"00-1A-2B-3C-4D-5E", 0x001A2B3C4D5E},
        {"00:1a:2b:3c:4d:5e", 0x001A2B3C4D5E},
        {"link: 001a2b3c4d5e (ff)", 0x001A2B3C4D5E},
        {"mac 001a2b3c4d5e", -1},
        {"001a.2b3c.4d5e", -1},
        {"001a2b3c4d5e6", -1},
        {"", -1},
    };
    for (const auto& [text, expected] : cases) {
        const Ref address = inEui48AddressTryCreateFromString(pb::string(text));
        EXPECT_EQ(address ? inEui48AddressValue(address) : -1, expected) << text;
    }
}

TEST(Eui48Address, WritesItsOctetsInOrder) {
    const uint8_t octets[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    EXPECT_FALSE(Ref(inEui48AddressTryCreateFromBuffer(pb::buffer(std::span(octets, 5)))));

    const Ref address = inEui48AddressTryCreateFromBuffer(pb::buffer(octets));
    EXPECT_EQ(pb::utf8(Ref(inEui48AddressToString(address))), "00:1a:2b:3c:4d:5e");
    EXPECT_EQ(pb::utf8(Ref(inEui48AddressToStringShrink(address))), "001a2b3c4d5e");
    EXPECT_EQ(pb::utf8(Ref(inEui48AddressManufacturerPrefix(address))), "001a2b");
}

TEST(Eui48Address, TakesItsKindFromTheFirstOctet) {
    const struct {
        // In the first octet the bit 0x01 marks multicast and 0x02 a local address; the broadcast
        // address has both set.
        int64_t value;
        bool multicast, local, broadcast;
    } cases[] = {
        {0x01005E000001, true, false, false},
        {0x020000000001, false, true, false},
        {0xFFFFFFFFFFFF, true, true, true},
    };
    for (const auto& [value, multicast, local, broadcast] : cases) {
        const Ref address = inEui48AddressCreate(value);
        EXPECT_EQ(inEui48AddressUnicast(address), !multicast) << value;
        EXPECT_EQ(inEui48AddressGloballyUnique(address), !local) << value;
        EXPECT_EQ(inEui48AddressBroadcast(address), broadcast) << value;
    }
}

}  // namespace
