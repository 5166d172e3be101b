#include <in/in_nw_mac_address.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>

#include "base/scan.hpp"

namespace {

constexpr int64_t macLength = 6;

void checkIndex(int64_t byteIdx) {
    PB_ASSERT(byteIdx >= 0);
    PB_ASSERT(byteIdx < 6);
}

}  // namespace

struct InNwMacAddress : pb::Object<InNwMacAddress> {
    std::array<uint8_t, macLength> bytes{};

    int64_t compare(const InNwMacAddress& other) const { return pb::compare(bytes, other.bytes); }
    PB_NEW(PbString) toString() const {
        return pb::format("%^02!16i:%^02!16i:%^02!16i:%^02!16i:%^02!16i:%^02!16i", bytes[0], bytes[1], bytes[2],
                          bytes[3], bytes[4], bytes[5]);
    }
};
PB_DEFINE_CLASS(InNwMacAddress, inNwMacAddress, IN_NW_MAC_ADDRESS);

PB_DEFINE_CREATE(InNwMacAddress, inNwMacAddressCreate, inNwMacAddressCreateFrom);

PB_NEW(InNwMacAddress) inNwMacAddressCreateFromBytes(const uint8_t* bytes) {
    PB_ASSERT(bytes);
    Ref mac = inNwMacAddressCreate();
    std::copy_n(bytes, macLength, mac->bytes.begin());
    return mac;
}

PB_NEW(InNwMacAddress) inNwMacAddressTryCreateFromBuffer(PbBuffer* buffer) {
    PB_ASSERT(buffer);
    return pbBufferLength(buffer) >= macLength ? inNwMacAddressCreateFromBytes(pbBufferBacking(buffer)) : nullptr;
}

PB_NEW(InNwMacAddress) inNwMacAddressTryCreateFromString(PbString* text) {
    PB_ASSERT(text);
    auto parts = in::split(pb::chars(text), U':', macLength + 1);
    if (parts.size() != macLength) {
        parts = in::split(pb::chars(text), U'-', macLength + 1);
    }
    if (parts.size() != macLength) {
        return nullptr;
    }

    Ref mac = inNwMacAddressCreate();
    for (size_t index = 0; index < parts.size(); ++index) {
        const std::optional byte = in::scanNumber(parts[index], 16, 0, UINT8_MAX);
        if (!byte) {
            return nullptr;
        }
        mac->bytes[index] = static_cast<uint8_t>(*byte);
    }
    return mac;
}

const uint8_t* inNwMacAddressBacking(InNwMacAddress* mac) {
    PB_ASSERT(mac);
    return mac->bytes.data();
}

int64_t inNwMacAddressLength(InNwMacAddress* mac) {
    PB_ASSERT(mac);
    return macLength;
}

uint8_t inNwMacAddressByteAt(InNwMacAddress* mac, int64_t byteIdx) {
    PB_ASSERT(mac);
    checkIndex(byteIdx);
    return mac->bytes[byteIdx];
}

void inNwMacAddressSetByteAt(InNwMacAddress** mac, int64_t byteIdx, uint8_t byte) {
    checkIndex(byteIdx);
    pb::unshare(mac).bytes[byteIdx] = byte;
}

PB_NEW(PbBuffer) inNwMacAddressToBuffer(InNwMacAddress* mac) {
    PB_ASSERT(mac);
    return pb::buffer(mac->bytes);
}
