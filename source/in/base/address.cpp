/*
 * Implements the IPv4 and IPv6 address value: creation, byte access, comparison by prefix and
 * classification. Both versions share one array of 16 bytes, and the version decides how many of
 * them count, so readers go through `used()` or a length derived from it. The classifying
 * functions mostly list address blocks and leave the test to `isIn`, which relies on
 * `matchingBits`; the unicast ones are built by excluding other classes.
 */
#include "base/address.hpp"

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/names.hpp>

#include <algorithm>
#include <bit>

#include "base/components.hpp"

PB_DEFINE_CLASS(InAddress, inAddress, IN_ADDRESS);

namespace {

constexpr pb::Name versionNames[] = {PB_NAME(IN_ADDRESS_VERSION_4), PB_NAME(IN_ADDRESS_VERSION_6)};
constinit pb::EnumTable versions{versionNames};

std::span<const uint8_t> bytesOf(InAddress* address) {
    PB_ASSERT(address);
    return address->used();
}

// Copies as many bytes as the version uses, so `bytes` must point to at least 4 or 16 of them.
Ref<InAddress> create(int64_t version, const uint8_t* bytes) {
    PB_ASSERT(bytes);
    Ref address = pb::make<InAddress>(version);
    std::copy_n(bytes, address->used().size(), address->bytes.begin());
    return address;
}

int64_t matchingBits(std::span<const uint8_t> a, const uint8_t* b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b);
    return (inA - a.begin()) * 8 + (inA == a.end() ? 0 : std::countl_zero<uint8_t>(*inA ^ *inB));
}

// Prefix bytes that are not listed are zero. They do not affect membership, since matching
// `prefixLength` bits is enough.
struct Block {
    int64_t version;
    uint8_t prefix[16];
    int64_t prefixLength;
};

bool isIn(InAddress* address, std::initializer_list<Block> blocks) {
    return std::ranges::any_of(blocks, [&](const Block& block) {
        return inAddressVersion(address) == block.version &&
               matchingBits(address->used(), block.prefix) >= block.prefixLength;
    });
}

constexpr int64_t v4 = IN_ADDRESS_VERSION_4;
constexpr int64_t v6 = IN_ADDRESS_VERSION_6;

}  // namespace

PB_DEFINE_COMPONENT(in___AddressVersion, versions);

PB_DEFINE_CHECKED_NAMES(
    inAddressVersionFromString,
    inAddressVersionToString,
    versions,
    IN_ADDRESS_VERSION_OK,
    "IN_ADDRESS_VERSION_OK( version )");

PB_NEW(InAddress) inAddressCreate(int64_t version) {
    PB_ASSERT_AS(IN_ADDRESS_VERSION_OK(version), "IN_ADDRESS_VERSION_OK( version )");
    return pb::make<InAddress>(version);
}

PB_NEW(InAddress) inAddressCreateV4(const uint8_t* bytes) {
    return create(v4, bytes);
}

PB_NEW(InAddress) inAddressCreateV6(const uint8_t* bytes) {
    return create(v6, bytes);
}

PB_NEW(InAddress) inAddressTryCreateFromBuffer(PbBuffer* buffer) {
    const std::span bytes = pb::bytes(buffer);
    // The length alone selects the version, so any other size, zero included, gives null.
    if (bytes.size() != 4 && bytes.size() != 16) {
        return nullptr;
    }
    return create(bytes.size() == 4 ? v4 : v6, bytes.data());
}

PB_NEW(InAddress) inAddressCreateFrom(InAddress* source) {
    return pb::copy(source);
}

PB_NEW(InAddress) inAddressCreateV6FromV4(InAddress* address) {
    PB_ASSERT_AS(inAddressIsV4(address), "inAddressIsV4( address )");
    Ref embedding = pb::make<InAddress>(v6);
    // The four bytes land at offsets 12 to 15, and the twelve before them stay zero.
    std::ranges::copy(address->used(), embedding->bytes.begin() + 12);
    return embedding;
}

PB_NEW(PbBuffer) inAddressToBuffer(InAddress* address) {
    return pb::buffer(bytesOf(address));
}

int64_t inAddressVersion(InAddress* address) {
    PB_ASSERT(address);
    return address->version;
}

bool inAddressIsV4(InAddress* address) {
    return inAddressVersion(address) == v4;
}

bool inAddressIsV6(InAddress* address) {
    return inAddressVersion(address) == v6;
}

int64_t inAddressLength(InAddress* address) {
    return std::ssize(bytesOf(address));
}

const uint8_t* inAddressBacking(InAddress* address) {
    return bytesOf(address).data();
}

uint8_t inAddressByteAt(InAddress* address, int64_t index) {
    PB_ASSERT_AS(index >= 0 && index < inAddressLength(address), "index >= 0 && index < inAddressLength( address )");
    return address->bytes[index];
}

void inAddressSetByteAt(InAddress** address, int64_t index, uint8_t byte) {
    // Comes before the write so that other holders of the address do not see the change. The
    // caller's pointer may refer to a different object afterwards.
    InAddress& own = pb::unshare(address);
    // The bound follows the version: index 4 fails for an IPv4 address, although the array has
    // room for it.
    PB_ASSERT_AS(index >= 0 && index < inAddressLength(&own), "index >= 0 && index < inAddressLength( &own )");
    own.bytes[index] = byte;
}

int64_t inAddressMatchingBits(InAddress* a, InAddress* b) {
    // Addresses of different versions have no common prefix, whatever their bytes.
    return inAddressVersion(a) == inAddressVersion(b) ? matchingBits(a->used(), b->bytes.data()) : 0;
}

bool inAddressIsAllZero(InAddress* address) {
    return std::ranges::all_of(bytesOf(address), [](uint8_t byte) { return byte == 0; });
}

bool inAddressIsAllOne(InAddress* address) {
    return std::ranges::all_of(bytesOf(address), [](uint8_t byte) { return byte == 0xFF; });
}

bool inAddressIsLoopback(InAddress* address) {
    // For IPv4 the first byte decides, so all of 127.x.x.x matches; for IPv6 all 128 bits must
    // agree, which leaves a single address.
    return isIn(address, {{v4, {127}, 8}, {v6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 128}});
}

bool inAddressIsPrivate(InAddress* address) {
    // A prefix may end inside a byte. With {172, 16} and 12 bits, a second byte of 20 gives 20 ^
    // 16 = 4, five leading zeros and 13 matching bits, which is inside; 32 gives 48, two leading
    // zeros and 10 bits, which is outside.
    return isIn(address, {{v4, {10}, 8}, {v4, {172, 16}, 12}, {v4, {192, 168}, 16}, {v6, {0xFC}, 7}});
}

bool inAddressIsMulticast(InAddress* address) {
    // Four bits of 224 cover first bytes from 224 to 239.
    return isIn(address, {{v4, {224}, 4}, {v6, {0xFF}, 8}});
}

bool inAddressIsLinkLocalUnicast(InAddress* address) {
    // Ten bits of FE 80 cover second bytes from 80 to BF in hexadecimal.
    return isIn(address, {{v4, {169, 254}, 16}, {v6, {0xFE, 0x80}, 10}});
}

bool inAddressIsDocumentation(InAddress* address) {
    return isIn(
        address,
        {{v4, {192, 0, 2}, 24}, {v4, {198, 51, 100}, 24}, {v4, {203, 0, 113}, 24}, {v6, {0x20, 0x01, 0x0D, 0xB8}, 32}});
}

bool inAddressIsGlobalUnicast(InAddress* address) {
    // Private and documentation addresses are not excluded, so they count as global here.
    return inAddressIsUnicast(address) && !inAddressIsLinkLocalUnicast(address) && !inAddressIsLoopback(address);
}

bool inAddressIsUnicast(InAddress* address) {
    return !inAddressIsAllZero(address) && !inAddressIsMulticast(address);
}
