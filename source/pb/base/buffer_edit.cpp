#include <pb/pb_buffer_edit.h>

#include "base/buffer.hpp"
#include "base/buffer_source.hpp"

namespace {

using namespace pb::source;

const PbBuffer& current(PbBuffer** buf) {
    PB_ASSERT(buf);
    PB_ASSERT(*buf);
    return **buf;
}

/// As pb::unshare, but also leaves a foreign block behind.
PbBuffer& writable(PbBuffer** buf) {
    if ((*buf)->isForeign() || pb::isShared(*buf)) {
        pb::assign(buf, pb::copy(*buf));
    }
    return **buf;
}

/// Holds the buffer when the source's bytes lie in its storage, so that it changes a copy and they stay as they were.
/// A range of a buffer needs no more: it holds that buffer already.
template <class Source>
Ref<PbBuffer> holdIfSource(PbBuffer** buf, const Source& source) {
    if constexpr (requires { source.liesIn(**buf); }) {
        return source.liesIn(**buf) ? *buf : nullptr;
    } else {
        return nullptr;
    }
}

template <class Source>
void overwrite(PbBuffer** buf, uint64_t bitIdx, const Source& source) {
    pb::checkTargetRange(current(buf), bitIdx, source.bitCount, source.fits);
    if (source.bitCount > 0) {
        const Ref held = holdIfSource(buf, source);
        source.writeTo(writable(buf).content(), bitIdx);
    }
}

template <class Source>
void insert(PbBuffer** buf, uint64_t atBit, const Source& source) {
    constexpr bool fromBuffer = std::is_same_v<Source, Inner> || std::is_same_v<Source, Outer>;
    // An empty part of a buffer is accepted at any index.
    PB_ASSERT_AS(atBit <= current(buf).bitLength() || (fromBuffer && source.bitCount == 0),
                 "atBit <= (*buf)->bitLength");
    if (source.bitCount > 0) {
        const Ref held = holdIfSource(buf, source);
        PbBuffer& target = writable(buf);
        target.makeRoom(atBit, source.bitCount);
        source.writeTo(target.content(), atBit);
    }
}

void insertAlignment(PbBuffer** buf, uint64_t atBit) {
    if (const uint64_t missing = -current(buf).bitLength() % 8) {
        insert(buf, atBit, zeros(missing));
    }
}

void checkDeletion(PbBuffer** buf, uint64_t bitOffset, uint64_t bitCount) {
    pb::checkSourceRange(&current(buf), bitOffset, bitCount, "bitOffset + bitCount <= (*buf)->bitLength");
}

void delOuter(PbBuffer** buf, uint64_t bitOffset, uint64_t bitCount) {
    checkDeletion(buf, bitOffset, bitCount);
    if (bitCount == (*buf)->bitLength()) {
        return;
    }
    if (bitCount == 0) {
        pbBufferClear(buf);
    } else if (bitOffset % 8 == 0 && !pb::isShared(*buf)) {
        (*buf)->narrow(bitOffset, bitCount);
    } else {
        pb::assign(buf, pb::make<PbBuffer>(**buf, bitOffset, bitCount));
    }
}

void delInner(PbBuffer** buf, uint64_t bitOffset, uint64_t bitCount) {
    checkDeletion(buf, bitOffset, bitCount);
    const uint64_t remaining = (*buf)->bitLength() - bitCount;
    if (bitCount == 0 || bitOffset == remaining) {
        delOuter(buf, 0, remaining);
    } else if (bitOffset == 0) {
        delOuter(buf, bitCount, remaining);
    } else if (bitOffset % 8 == 0 && bitCount % 8 == 0) {
        uint8_t* gap = writable(buf).content() + bitOffset / 8;
        pbMemMove(gap, gap + bitCount / 8, pb::bytesHolding(remaining - bitOffset));
        (*buf)->narrow(0, remaining);
    } else {
        Ref rebuilt = pb::make<PbBuffer>();
        insert(rebuilt.slot(), 0, outer(*buf, bitOffset, bitCount));
        pb::assign(buf, std::move(rebuilt));
    }
}

void delTrailing(PbBuffer** buf, uint64_t bitCount) {
    PB_ASSERT_AS(bitCount <= current(buf).bitLength(), "bitCount <= (*buf)->bitLength");
    delOuter(buf, 0, (*buf)->bitLength() - bitCount);
}

}  // namespace

/// Defines Write, Insert, Prepend and Append of a source, which is an expression over the parameters that follow it.
/// `idx` names the index of Write and Insert, and `UNIT` converts it to bits.
#define DEFINE_EDITS(writeName, insertName, prependName, appendName, idx, UNIT, source, ...) \
    void writeName(PbBuffer** buf, int64_t idx, __VA_ARGS__) {                               \
        overwrite(buf, UNIT(idx), source);                                                   \
    }                                                                                        \
    void insertName(PbBuffer** buf, int64_t idx, __VA_ARGS__) {                              \
        insert(buf, UNIT(idx), source);                                                      \
    }                                                                                        \
    void prependName(PbBuffer** buf, __VA_ARGS__) {                                          \
        insert(buf, 0, source);                                                              \
    }                                                                                        \
    void appendName(PbBuffer** buf, __VA_ARGS__) {                                           \
        insert(buf, current(buf).bitLength(), source);                                       \
    }                                                                                        \
    static_assert(true, "wants a semicolon")

// clang-format off
DEFINE_EDITS(pbBufferWrite, pbBufferInsert, pbBufferPrepend, pbBufferAppend, byteIdx, PB_BYTES, whole(src), PbBuffer* src);
DEFINE_EDITS(pbBufferWriteBits, pbBufferInsertBits, pbBufferPrependBits, pbBufferAppendBits, byteIdx, PB_BYTES, integer(value, bitCount), int64_t value, int64_t bitCount);
DEFINE_EDITS(pbBufferWriteByte, pbBufferInsertByte, pbBufferPrependByte, pbBufferAppendByte, byteIdx, PB_BYTES, integer(byte, 8), int64_t byte);
DEFINE_EDITS(pbBufferWriteByteRun, pbBufferInsertByteRun, pbBufferPrependByteRun, pbBufferAppendByteRun, byteIdx, PB_BYTES, byteRun(byte, byteCount), int64_t byte, int64_t byteCount);
DEFINE_EDITS(pbBufferWriteBytes, pbBufferInsertBytes, pbBufferPrependBytes, pbBufferAppendBytes, byteIdx, PB_BYTES, memory(bytes, byteCount), const void* bytes, int64_t byteCount);
DEFINE_EDITS(pbBufferWriteLeading, pbBufferInsertLeading, pbBufferPrependLeading, pbBufferAppendLeading, byteIdx, PB_BYTES, inner(src, 0, PB_BYTES(byteCount)), PbBuffer* src, int64_t byteCount);
DEFINE_EDITS(pbBufferWriteTrailing, pbBufferInsertTrailing, pbBufferPrependTrailing, pbBufferAppendTrailing, byteIdx, PB_BYTES, trailing(src, PB_BYTES(byteCount)), PbBuffer* src, int64_t byteCount);
DEFINE_EDITS(pbBufferWriteInner, pbBufferInsertInner, pbBufferPrependInner, pbBufferAppendInner, byteIdx, PB_BYTES, inner(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)), PbBuffer* src, int64_t byteOffset, int64_t byteCount);
DEFINE_EDITS(pbBufferWriteOuter, pbBufferInsertOuter, pbBufferPrependOuter, pbBufferAppendOuter, byteIdx, PB_BYTES, outer(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)), PbBuffer* src, int64_t byteOffset, int64_t byteCount);
DEFINE_EDITS(pbBufferWriteZero, pbBufferInsertZero, pbBufferPrependZero, pbBufferAppendZero, byteIdx, PB_BYTES, zeros(PB_BYTES(byteCount)), int64_t byteCount);
DEFINE_EDITS(pbBufferWriteOne, pbBufferInsertOne, pbBufferPrependOne, pbBufferAppendOne, byteIdx, PB_BYTES, ones(PB_BYTES(byteCount)), int64_t byteCount);

DEFINE_EDITS(pbBufferBitWrite, pbBufferBitInsert, pbBufferBitPrepend, pbBufferBitAppend, bitIdx, PB_BITS, whole(src), PbBuffer* src);
DEFINE_EDITS(pbBufferBitWriteBits, pbBufferBitInsertBits, pbBufferBitPrependBits, pbBufferBitAppendBits, bitIdx, PB_BITS, integer(value, bitCount), int64_t value, int64_t bitCount);
DEFINE_EDITS(pbBufferBitWriteByte, pbBufferBitInsertByte, pbBufferBitPrependByte, pbBufferBitAppendByte, bitIdx, PB_BITS, integer(byte, 8), int64_t byte);
DEFINE_EDITS(pbBufferBitWriteByteRun, pbBufferBitInsertByteRun, pbBufferBitPrependByteRun, pbBufferBitAppendByteRun, bitIdx, PB_BITS, byteRun(byte, byteCount), int64_t byte, int64_t byteCount);
DEFINE_EDITS(pbBufferBitWriteBytes, pbBufferBitInsertBytes, pbBufferBitPrependBytes, pbBufferBitAppendBytes, bitIdx, PB_BITS, memory(bytes, byteCount), const void* bytes, int64_t byteCount);
DEFINE_EDITS(pbBufferBitWriteLeading, pbBufferBitInsertLeading, pbBufferBitPrependLeading, pbBufferBitAppendLeading, bitIdx, PB_BITS, inner(src, 0, PB_BITS(bitCount)), PbBuffer* src, int64_t bitCount);
DEFINE_EDITS(pbBufferBitWriteTrailing, pbBufferBitInsertTrailing, pbBufferBitPrependTrailing, pbBufferBitAppendTrailing, bitIdx, PB_BITS, trailing(src, PB_BITS(bitCount)), PbBuffer* src, int64_t bitCount);
DEFINE_EDITS(pbBufferBitWriteInner, pbBufferBitInsertInner, pbBufferBitPrependInner, pbBufferBitAppendInner, bitIdx, PB_BITS, inner(src, PB_BITS(bitOffset), PB_BITS(bitCount)), PbBuffer* src, int64_t bitOffset, int64_t bitCount);
DEFINE_EDITS(pbBufferBitWriteOuter, pbBufferBitInsertOuter, pbBufferBitPrependOuter, pbBufferBitAppendOuter, bitIdx, PB_BITS, outer(src, PB_BITS(bitOffset), PB_BITS(bitCount)), PbBuffer* src, int64_t bitOffset, int64_t bitCount);
DEFINE_EDITS(pbBufferBitWriteZero, pbBufferBitInsertZero, pbBufferBitPrependZero, pbBufferBitAppendZero, bitIdx, PB_BITS, zeros(PB_BITS(bitCount)), int64_t bitCount);
DEFINE_EDITS(pbBufferBitWriteOne, pbBufferBitInsertOne, pbBufferBitPrependOne, pbBufferBitAppendOne, bitIdx, PB_BITS, ones(PB_BITS(bitCount)), int64_t bitCount);
// clang-format on

void pbBufferInsertAlignment(PbBuffer** buf, int64_t byteIdx) {
    insertAlignment(buf, PB_BYTES(byteIdx));
}

void pbBufferBitInsertAlignment(PbBuffer** buf, int64_t bitIdx) {
    insertAlignment(buf, PB_BITS(bitIdx));
}

void pbBufferPrependAlignment(PbBuffer** buf) {
    insertAlignment(buf, 0);
}

void pbBufferBitPrependAlignment(PbBuffer** buf) {
    pbBufferPrependAlignment(buf);
}

void pbBufferAppendAlignment(PbBuffer** buf) {
    insertAlignment(buf, current(buf).bitLength());
}

void pbBufferBitAppendAlignment(PbBuffer** buf) {
    pbBufferAppendAlignment(buf);
}

void pbBufferDelLeading(PbBuffer** buf, int64_t byteCount) {
    delInner(buf, 0, PB_BYTES(byteCount));
}

void pbBufferBitDelLeading(PbBuffer** buf, int64_t bitCount) {
    delInner(buf, 0, PB_BITS(bitCount));
}

void pbBufferDelTrailing(PbBuffer** buf, int64_t byteCount) {
    delTrailing(buf, PB_BYTES(byteCount));
}

void pbBufferBitDelTrailing(PbBuffer** buf, int64_t bitCount) {
    delTrailing(buf, PB_BITS(bitCount));
}

void pbBufferDelInner(PbBuffer** buf, int64_t byteOffset, int64_t byteCount) {
    delInner(buf, PB_BYTES(byteOffset), PB_BYTES(byteCount));
}

void pbBufferBitDelInner(PbBuffer** buf, int64_t bitOffset, int64_t bitCount) {
    delInner(buf, PB_BITS(bitOffset), PB_BITS(bitCount));
}

void pbBufferDelOuter(PbBuffer** buf, int64_t byteOffset, int64_t byteCount) {
    delOuter(buf, PB_BYTES(byteOffset), PB_BYTES(byteCount));
}

void pbBufferBitDelOuter(PbBuffer** buf, int64_t bitOffset, int64_t bitCount) {
    delOuter(buf, PB_BITS(bitOffset), PB_BITS(bitCount));
}
