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

// clang-format off
/// Defines Write, Insert, Prepend and Append for a source, which is an expression over the parameters that follow it.
#define DEFINE_EDITS(prefix, idx, UNIT, Member, source, ...)                          \
    void prefix##Write##Member(PbBuffer** buf, int64_t idx, __VA_ARGS__) {            \
        overwrite(buf, UNIT(idx), source);                                            \
    }                                                                                 \
    void prefix##Insert##Member(PbBuffer** buf, int64_t idx, __VA_ARGS__) {           \
        insert(buf, UNIT(idx), source);                                               \
    }                                                                                 \
    void prefix##Prepend##Member(PbBuffer** buf, __VA_ARGS__) {                       \
        insert(buf, 0, source);                                                       \
    }                                                                                 \
    void prefix##Append##Member(PbBuffer** buf, __VA_ARGS__) {                        \
        insert(buf, current(buf).bitLength(), source);                                \
    }                                                                                 \
    static_assert(true, "wants a semicolon")
#define BYTE_FORM(...) DEFINE_EDITS(pbBuffer, byteIdx, PB_BYTES, __VA_ARGS__)
#define BIT_FORM(...) DEFINE_EDITS(pbBufferBit, bitIdx, PB_BITS, __VA_ARGS__)
#define BOTH_FORMS(...) BYTE_FORM(__VA_ARGS__); BIT_FORM(__VA_ARGS__)

BOTH_FORMS(       , whole(src),               PbBuffer* src);
BOTH_FORMS(Bits,    integer(value, bitCount), int64_t value, int64_t bitCount);
BOTH_FORMS(Byte,    integer(byte, 8),         int64_t byte);
BOTH_FORMS(ByteRun, byteRun(byte, byteCount), int64_t byte, int64_t byteCount);
BOTH_FORMS(Bytes,   memory(bytes, byteCount), const void* bytes, int64_t byteCount);

BYTE_FORM(Leading,  inner(src, 0, PB_BYTES(byteCount)), PbBuffer* src, int64_t byteCount);
BYTE_FORM(Trailing, trailing(src, PB_BYTES(byteCount)), PbBuffer* src, int64_t byteCount);
BYTE_FORM(Inner,    inner(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)),
                    PbBuffer* src, int64_t byteOffset, int64_t byteCount);
BYTE_FORM(Outer,    outer(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)),
                    PbBuffer* src, int64_t byteOffset, int64_t byteCount);
BYTE_FORM(Zero,     zeros(PB_BYTES(byteCount)), int64_t byteCount);
BYTE_FORM(One,      ones(PB_BYTES(byteCount)), int64_t byteCount);

BIT_FORM(Leading,  inner(src, 0, PB_BITS(bitCount)), PbBuffer* src, int64_t bitCount);
BIT_FORM(Trailing, trailing(src, PB_BITS(bitCount)), PbBuffer* src, int64_t bitCount);
BIT_FORM(Inner,    inner(src, PB_BITS(bitOffset), PB_BITS(bitCount)),
                   PbBuffer* src, int64_t bitOffset, int64_t bitCount);
BIT_FORM(Outer,    outer(src, PB_BITS(bitOffset), PB_BITS(bitCount)),
                   PbBuffer* src, int64_t bitOffset, int64_t bitCount);
BIT_FORM(Zero,     zeros(PB_BITS(bitCount)), int64_t bitCount);
BIT_FORM(One,      ones(PB_BITS(bitCount)), int64_t bitCount);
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
