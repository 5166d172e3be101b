#include <in/in_eui48_address.h>

#include <pb/pb_buffer.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <span>

namespace {

constexpr int64_t octetCount = 6;
constexpr int64_t broadcast = 0xFFFF'FFFF'FFFF;
constexpr int64_t groupBit = 0x0100'0000'0000;
constexpr int64_t localBit = 0x0200'0000'0000;

}  // namespace

struct InEui48Address : pb::Object<InEui48Address> {
    int64_t value;

    int64_t compare(const InEui48Address& other) const { return pb::compare(value, other.value); }
    PB_NEW(PbString) toString() { return inEui48AddressToStringExpand(this, U':'); }
};
PB_DEFINE_CLASS(InEui48Address, inEui48Address, IN_EUI48_ADDRESS);

PB_NEW(InEui48Address) inEui48AddressCreate(int64_t source) {
    PB_ASSERT(source >= 0 && source <= 0xffffffffffff);
    return pb::make<InEui48Address>(source);
}

PB_NEW(InEui48Address) inEui48AddressCreateFromBytes(const uint8_t* bytes) {
    PB_ASSERT(bytes);
    int64_t value = 0;
    for (const uint8_t octet : std::span(bytes, octetCount)) {
        value = value << 8 | octet;
    }
    return inEui48AddressCreate(value);
}

PB_NEW(InEui48Address) inEui48AddressTryCreateFromBuffer(PbBuffer* buffer) {
    PB_ASSERT(buffer);
    return pbBufferLength(buffer) >= octetCount ? inEui48AddressCreateFromBytes(pbBufferBacking(buffer)) : nullptr;
}

PB_NEW(InEui48Address) inEui48AddressTryCreateFromString(PbString* text) {
    PB_ASSERT(text);
    std::u32string digits;
    for (const PbChar ch : pb::chars(text)) {
        if (pbUnicodeHexadecimalDigitValue(ch) >= 0) {
            digits += ch;
        } else if (!digits.empty() && ch != U'-' && ch != U':') {
            break;
        }
    }
    const std::optional value = digits.size() == 2 * octetCount ? pb::parseInt(digits, 16) : std::nullopt;
    return value ? inEui48AddressCreate(*value) : nullptr;
}

int64_t inEui48AddressValue(InEui48Address* address) {
    PB_ASSERT(address);
    return address->value;
}

int64_t inEui48AddressOui(InEui48Address* address) {
    return inEui48AddressValue(address) >> 24;
}

PB_NEW(PbString) inEui48AddressManufacturerPrefix(InEui48Address* address) {
    return pb::format("%06!16i", inEui48AddressOui(address));
}

bool inEui48AddressMulticast(InEui48Address* address) {
    return (inEui48AddressValue(address) & groupBit) != 0;
}

bool inEui48AddressUnicast(InEui48Address* address) {
    return !inEui48AddressMulticast(address);
}

bool inEui48AddressLocallyAdministered(InEui48Address* address) {
    return (inEui48AddressValue(address) & localBit) != 0;
}

bool inEui48AddressGloballyUnique(InEui48Address* address) {
    return !inEui48AddressLocallyAdministered(address);
}

bool inEui48AddressBroadcast(InEui48Address* address) {
    return inEui48AddressValue(address) == broadcast;
}

PB_NEW(PbString) inEui48AddressToStringShrink(InEui48Address* address) {
    return pb::format("%012!16i", inEui48AddressValue(address));
}

PB_NEW(PbString) inEui48AddressToStringExpand(InEui48Address* address, PbChar separator) {
    PB_ASSERT_AS(PB_CHAR_OK(separator), "PB_CHAR_OK( separator )");
    const Ref digits = inEui48AddressToStringShrink(address);
    std::u32string text(pb::chars(digits));
    for (int64_t octet = octetCount - 1; octet > 0; --octet) {
        text.insert(2 * octet, 1, separator);
    }
    return pb::string(text);
}
