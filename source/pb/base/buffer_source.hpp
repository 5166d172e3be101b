/// Where the bits of a buffer edit come from. Each source has a `bitCount` and a `writeTo`, and names the expression
/// with which writing it beyond the end aborts; caller memory also tells whether it `liesIn` a buffer. The functions
/// that make one check their arguments.
#pragma once

#include "base/aliasing.hpp"
#include "base/bits.hpp"
#include "base/buffer.hpp"

namespace pb::source {

constexpr char bitsFit[] = "bitIdx + bitCount <= (*buf)->bitLength";
constexpr char bytesFit[] = "bitIdx + BYTES_TO_BITS( byteCount ) <= (*buf)->bitLength";

/// A range of a buffer. Holding that buffer makes it shared, so one that is its own source is copied before it changes.
struct Inner {
    static constexpr const char* fits = bitsFit;

    Ref<PbBuffer> src;
    uint64_t bitOffset;
    uint64_t bitCount;

    void writeTo(uint8_t* dest, uint64_t bitIdx) const { copyBits(dest, bitIdx, src->content(), bitOffset, bitCount); }
};

/// A buffer without a range.
struct Outer {
    static constexpr const char* fits = "bitIdx + (src->bitLength - bitCount) <= (*buf)->bitLength";

    Inner gap;
    uint64_t bitCount = gap.src->bitLength() - gap.bitCount;

    void writeTo(uint8_t* dest, uint64_t bitIdx) const {
        const uint8_t* from = gap.src->content();
        copyBits(dest, bitIdx, from, 0, gap.bitOffset);
        copyBits(dest, bitIdx + gap.bitOffset, from, gap.bitOffset + gap.bitCount, bitCount - gap.bitOffset);
    }
};

struct Integer {
    static constexpr const char* fits = bitsFit;

    int64_t value;
    uint64_t bitCount;

    void writeTo(uint8_t* dest, uint64_t bitIdx) const { writeBits(dest, bitIdx, value, bitCount); }
};

struct Memory {
    static constexpr const char* fits = bytesFit;

    const uint8_t* bytes;
    uint64_t bitCount;

    void writeTo(uint8_t* dest, uint64_t bitIdx) const { copyBits(dest, bitIdx, bytes, 0, bitCount); }
    bool liesIn(const PbBuffer& buf) const {
        return overlaps(bytes, static_cast<int64_t>(bitCount / 8), {buf.content(), bytesHolding(buf.bitLength())});
    }
};

struct Run {
    uint8_t pattern;
    uint64_t bitCount;
    const char* fits = bitsFit;

    void writeTo(uint8_t* dest, uint64_t bitIdx) const { fillBits(dest, bitIdx, pattern, bitCount); }
};

inline Inner inner(PbBuffer* src, uint64_t bitOffset, uint64_t bitCount) {
    checkSourceRange(src, bitOffset, bitCount);
    return {src, bitOffset, bitCount};
}

inline Inner whole(PbBuffer* src) {
    PB_ASSERT(src);
    return {src, 0, src->bitLength()};
}

inline Inner trailing(PbBuffer* src, uint64_t bitCount) {
    checkSourceRange(src, 0, bitCount, "bitCount <= src->bitLength");
    return {src, src->bitLength() - bitCount, bitCount};
}

inline Outer outer(PbBuffer* src, uint64_t bitOffset, uint64_t bitCount) {
    return {inner(src, bitOffset, bitCount)};
}

inline Integer integer(int64_t value, int64_t bitCount) {
    PB_ASSERT(bitCount <= PB_INT_BITS);
    return {value, PB_BITS(bitCount)};
}

inline Memory memory(const void* bytes, int64_t byteCount) {
    PB_ASSERT(bytes || byteCount == 0);
    return {static_cast<const uint8_t*>(bytes), PB_BYTES(byteCount)};
}

inline Run byteRun(int64_t byte, int64_t byteCount) {
    return {static_cast<uint8_t>(byte), PB_BYTES(byteCount), bytesFit};
}

inline Run zeros(uint64_t bitCount) {
    return {0x00, bitCount};
}

inline Run ones(uint64_t bitCount) {
    return {0xFF, bitCount};
}

}  // namespace pb::source
