/// Bits in plain memory, numbered from the most significant bit of the first byte. Nothing here checks a range, and
/// a pointer may be null where the count is 0.
#pragma once

#include <cstdint>

namespace pb {

constexpr uint64_t bytesHolding(uint64_t bitCount) {
    return bitCount / 8 + (bitCount % 8 != 0);
}

/// Up to 64 bits as the low bits of an integer, the first one most significant.
uint64_t readBits(const uint8_t* src, uint64_t bitIdx, uint64_t bitCount);
void writeBits(uint8_t* dest, uint64_t bitIdx, uint64_t value, uint64_t bitCount);

/// The two ranges must not overlap.
void copyBits(uint8_t* dest, uint64_t bitIdx, const uint8_t* src, uint64_t bitOffset, uint64_t bitCount);
/// Repeats the pattern, which starts at `bitIdx`.
void fillBits(uint8_t* dest, uint64_t bitIdx, uint8_t pattern, uint64_t bitCount);

}  // namespace pb
