/*
 * Reads, writes, copies and fills ranges of bits that may start or end inside a byte. Reading and
 * writing work through the range one byte's part at a time. Copying and filling use those two for
 * the ragged ends and handle the whole bytes between them directly.
 */
#include "base/bits.hpp"

#include <algorithm>
#include <bit>

namespace pb {
namespace {

/// The part of a range that lies in the range's first byte.
struct Field {
    // Bit 3 with a count of 2 gives width 2, shift 3 and mask 0x18.
    Field(uint64_t bitIdx, uint64_t bitCount)
        : width(std::min(bitCount, 8 - bitIdx % 8)),
          shift(8 - bitIdx % 8 - width),
          mask(((1u << width) - 1) << shift) {}

    uint64_t width;
    uint64_t shift;
    uint8_t mask;
};

/// A range cut at byte boundaries: the bits before the first whole byte, the whole bytes, and the bits after them.
struct Cut {
    // Negating the unsigned index gives the distance to the next byte boundary: bit 13 with 30
    // bits gives head 3, bytes 3 and tail 3.
    Cut(uint64_t bitIdx, uint64_t bitCount)
        : head(std::min(bitCount, -bitIdx % 8)), bytes((bitCount - head) / 8), tail((bitCount - head) % 8) {}

    uint64_t head;
    uint64_t bytes;
    uint64_t tail;
};

}  // namespace

uint64_t readBits(const uint8_t* src, uint64_t bitIdx, uint64_t bitCount) {
    uint64_t value = 0;
    while (bitCount > 0) {
        const Field field(bitIdx, bitCount);
        value = value << field.width | (src[bitIdx / 8] & field.mask) >> field.shift;
        bitIdx += field.width;
        bitCount -= field.width;
    }
    return value;
}

void writeBits(uint8_t* dest, uint64_t bitIdx, uint64_t value, uint64_t bitCount) {
    while (bitCount > 0) {
        const Field field(bitIdx, bitCount);
        // Lowered before the shift below, so that it counts the bits of the value that still
        // follow this byte.
        bitCount -= field.width;
        uint8_t& byte = dest[bitIdx / 8];
        byte = (byte & ~field.mask) | (value >> bitCount << field.shift & field.mask);
        bitIdx += field.width;
    }
}

void copyBits(uint8_t* dest, uint64_t bitIdx, const uint8_t* src, uint64_t bitOffset, uint64_t bitCount) {
    const auto [head, bytes, tail] = Cut(bitIdx, bitCount);
    writeBits(dest, bitIdx, readBits(src, bitOffset, head), head);

    uint8_t* to = dest + (bitIdx + head) / 8;
    const uint8_t* from = src + (bitOffset + head) / 8;
    const uint64_t phase = (bitOffset + head) % 8;
    if (phase == 0) {
        std::copy_n(from, bytes, to);
    } else {
        for (uint64_t index = 0; index < bytes; ++index) {
            // Reading from[index + 1] stays inside the source, as a nonzero phase puts the last
            // copied bits there.
            to[index] = from[index] << phase | from[index + 1] >> (8 - phase);
        }
    }
    writeBits(to + bytes, 0, readBits(from + bytes, phase, tail), tail);
}

void fillBits(uint8_t* dest, uint64_t bitIdx, uint8_t pattern, uint64_t bitCount) {
    const auto [head, bytes, tail] = Cut(bitIdx, bitCount);
    writeBits(dest, bitIdx, pattern >> (8 - head), head);

    // The head has used the first bits of the pattern: 0b10010110 goes on as 0b10110100 after a
    // head of 3.
    const uint8_t rotated = std::rotl(pattern, static_cast<int>(head));
    uint8_t* end = std::fill_n(dest + (bitIdx + head) / 8, bytes, rotated);
    writeBits(end, 0, rotated >> (8 - tail), tail);
}

}  // namespace pb
