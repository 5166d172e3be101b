/*
 * Holds an address with an optional prefix length and tells which addresses and networks lie
 * within it. Creation and parsing both end in one setter, which checks the range and clears the
 * bits past the prefix, so that networks compare as equal whatever host bits they were given.
 * Containment then only has to count matching leading bits.
 */
#include <in/in_network.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "base/scan.hpp"

struct InNetwork : pb::Object<InNetwork> {
    Ref<InAddress> address;
    int64_t prefixLength;

    int64_t compare(const InNetwork& other) const {
        return pb::compareBy(*this, other, &InNetwork::address, &InNetwork::prefixLength);
    }
    PB_NEW(PbString) toString() const {
        return prefixLength == -1 ? pb::format("%o", address) : pb::format("%o/%i", address, prefixLength);
    }
};
PB_DEFINE_CLASS(InNetwork, inNetwork, IN_NETWORK);

namespace {

int64_t bitLength(InAddress* address) {
    return inAddressLength(address) * 8;
}

int64_t effectivePrefixLength(InNetwork* network) {
    return inNetworkHasPrefixLength(network) ? network->prefixLength : bitLength(network->address);
}

Ref<InAddress> withoutHostBits(Ref<InAddress> address, int64_t prefixLength) {
    for (int64_t index = prefixLength / 8; index < inAddressLength(address); ++index) {
        const int64_t keptBits = std::max<int64_t>(prefixLength - index * 8, 0);
        inAddressSetByteAt(address.slot(), index, inAddressByteAt(address, index) & ~(0xFF >> keptBits));
    }
    return address;
}

}  // namespace

PB_NEW(InNetwork) inNetworkCreate(InAddress* address, int64_t prefixLength) {
    Ref network = pb::make<InNetwork>();
    inNetworkSetAddressAndPrefixLength(network.slot(), address, prefixLength);
    return network;
}

PB_NEW(InNetwork) inNetworkCreateFrom(InNetwork* source) {
    return pb::copy(source);
}

PB_NEW(InNetwork) inNetworkTryCreateFromString(PbString* text) {
    const std::vector parts = in::split(pb::chars(text), U'/', 2);
    const Ref address = inAddressTryCreateFromString(pb::string(parts[0]));
    if (!address) {
        return nullptr;
    }
    // The address has to be known first, as it sets the upper limit of 32 or 128. A number out of
    // range gives null here and never reaches the setter's assertion.
    const std::optional<int64_t> prefixLength =
        parts.size() == 1 ? -1 : in::scanNumber(parts[1], 10, -1, bitLength(address));
    return prefixLength ? inNetworkCreate(address, *prefixLength) : nullptr;
}

PB_NEW(InAddress) inNetworkAddress(InNetwork* network) {
    PB_ASSERT(network);
    return network->address;
}

int64_t inNetworkPrefixLength(InNetwork* network) {
    PB_ASSERT(network);
    return network->prefixLength;
}

bool inNetworkHasPrefixLength(InNetwork* network) {
    return inNetworkPrefixLength(network) != -1;
}

void inNetworkSetAddressAndPrefixLength(InNetwork** network, InAddress* address, int64_t prefixLength) {
    PB_ASSERT_AS(prefixLength >= -1 && prefixLength <= bitLength(address),
                 "prefixLength >= -1 && prefixLength <= bitLength( address )");
    InNetwork& own = pb::unshare(network);
    own.address = prefixLength == -1 ? Ref(address) : withoutHostBits(address, prefixLength);
    own.prefixLength = prefixLength;
}

bool inNetworkContainsAddress(InNetwork* network, InAddress* address) {
    const int64_t prefixLength = effectivePrefixLength(network);
    return inAddressMatchingBits(network->address, address) >= prefixLength;
}

bool inNetworkContainsNetwork(InNetwork* network, InNetwork* contained) {
    return effectivePrefixLength(contained) >= effectivePrefixLength(network) &&
           inNetworkContainsAddress(network, contained->address);
}
