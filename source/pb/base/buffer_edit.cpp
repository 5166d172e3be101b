/*
 * Changes a buffer through a pointer to the caller's slot. The public functions turn their
 * arguments into an unsigned bit index and a source that describes what to put in, and pass both
 * to overwrite or insert; deletions go to delInner, delOuter or delTrailing. These helpers check
 * the range, then change the buffer in place if the slot is its sole holder, or else put a changed
 * copy into the slot, so other holders keep the old content. Names with Bit take their index in
 * bits and the others in bytes, but neither kind needs a buffer length of whole bytes.
 */
#include <pb/pb_buffer_edit.h>

#include "base/buffer.hpp"
#include "base/buffer_source.hpp"

namespace {

using namespace pb::source;

// Vouches for both pointers. The helpers below go through it before they dereference the slot on
// their own.
const PbBuffer& current(PbBuffer** buf) {
    PB_ASSERT(buf);
    PB_ASSERT(*buf);
    return **buf;
}

/// As pb::unshare, but also leaves a foreign block behind.
PbBuffer& writable(PbBuffer** buf) {
    // A foreign block has to be left even by a sole holder, since its bytes belong to another
    // object. The copy lies in storage of its own and goes into this slot alone.
    if ((*buf)->isForeign() || pb::isShared(*buf)) {
        pb::assign(buf, pb::copy(*buf));
    }
    return **buf;
}

/// Holds the buffer when the source's bytes lie in its storage, so that it changes a copy and they stay as they were.
/// A range of a buffer needs no more: it holds that buffer already.
template <class Source>
Ref<PbBuffer> holdIfSource(PbBuffer** buf, const Source& source) {
    // Decided at compile time: a source type without liesIn gives null. The extra hold makes the
    // buffer count as shared, and that is what drives writable to copy it.
    if constexpr (requires { source.liesIn(**buf); }) {
        return source.liesIn(**buf) ? *buf : nullptr;
    } else {
        return nullptr;
    }
}

template <class Source>
void overwrite(PbBuffer** buf, uint64_t bitIdx, const Source& source) {
    // The whole range must exist already, as overwriting does not lengthen the buffer: in 13 bits,
    // 8 bits fit at bit 5, but at bit 8 they abort.
    pb::checkTargetRange(current(buf), bitIdx, source.bitCount, source.fits);
    // An empty source ends here, so that a shared buffer is not copied for nothing.
    if (source.bitCount > 0) {
        // Has to come before writable and last until writeTo is done, because it both forces the
        // copy and keeps the source's bytes alive.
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
        // Opens the gap without giving its bits a value, so writeTo must fill the whole of it.
        target.makeRoom(atBit, source.bitCount);
        // The content is asked for after makeRoom, which may have moved it to another block.
        source.writeTo(target.content(), atBit);
    }
}

void insertAlignment(PbBuffer** buf, uint64_t atBit) {
    // Unsigned negation gives the distance to the next multiple of 8: 13 bits lack 3, and 16 lack
    // none. If none are missing, the buffer stays as it is and the index is not looked at.
    if (const uint64_t missing = -current(buf).bitLength() % 8) {
        insert(buf, atBit, zeros(missing));
    }
}

void checkDeletion(PbBuffer** buf, uint64_t bitOffset, uint64_t bitCount) {
    pb::checkSourceRange(&current(buf), bitOffset, bitCount, "bitOffset + bitCount <= (*buf)->bitLength");
}

// Keeps the given range and drops the rest, by the cheapest way that leaves the content at a byte
// boundary.
void delOuter(PbBuffer** buf, uint64_t bitOffset, uint64_t bitCount) {
    checkDeletion(buf, bitOffset, bitCount);
    // Keeping everything changes nothing. This test comes before the one for 0, so an empty buffer
    // stays the same object.
    if (bitCount == (*buf)->bitLength()) {
        return;
    }
    // With nothing left, the slot gets the shared empty buffer, whoever else holds the old one.
    if (bitCount == 0) {
        pbBufferClear(buf);
    } else if (bitOffset % 8 == 0 && !pb::isShared(*buf)) {
        (*buf)->narrow(bitOffset, bitCount);
    } else {
        // A range that starts inside a byte must be shifted to a boundary, and a shared buffer
        // must not change; either way a new buffer copies just the kept range.
        pb::assign(buf, pb::make<PbBuffer>(**buf, bitOffset, bitCount));
    }
}

void delInner(PbBuffer** buf, uint64_t bitOffset, uint64_t bitCount) {
    checkDeletion(buf, bitOffset, bitCount);
    // The check above keeps this subtraction from wrapping.
    const uint64_t remaining = (*buf)->bitLength() - bitCount;
    // A range at the end leaves a single piece at the front, which delOuter keeps. A count of 0
    // also goes there and returns with everything kept.
    if (bitCount == 0 || bitOffset == remaining) {
        delOuter(buf, 0, remaining);
    } else if (bitOffset == 0) {
        // One piece remains after the range: if the first 16 of 40 bits go, the 24 from bit 16 on
        // are kept.
        delOuter(buf, bitCount, remaining);
    } else if (bitOffset % 8 == 0 && bitCount % 8 == 0) {
        // Closes a gap of whole bytes in place. With 16 bits deleted at bit 8 of 40, 24 remain,
        // and 2 bytes move from byte 3 to byte 1.
        uint8_t* gap = writable(buf).content() + bitOffset / 8;
        pbMemMove(gap, gap + bitCount / 8, pb::bytesHolding(remaining - bitOffset));
        (*buf)->narrow(0, remaining);
    } else {
        // A cut inside a byte: the pieces before and after the range are joined in a new buffer,
        // while the old one stays whole as their source until the slot is replaced.
        Ref rebuilt = pb::make<PbBuffer>();
        insert(rebuilt.slot(), 0, outer(*buf, bitOffset, bitCount));
        pb::assign(buf, std::move(rebuilt));
    }
}

void delTrailing(PbBuffer** buf, uint64_t bitCount) {
    // Checked before the subtraction, which would wrap for too large a count. The kept range
    // starts at 0, so a sole holder's buffer can be narrowed for any number of bits.
    PB_ASSERT_AS(bitCount <= current(buf).bitLength(), "bitCount <= (*buf)->bitLength");
    delOuter(buf, 0, (*buf)->bitLength() - bitCount);
}

}  // namespace

void pbBufferWrite(PbBuffer** buf, int64_t byteIdx, PbBuffer* src) {
    // PB_BYTES multiplies the index by 8, and aborts on a negative one before the buffer changes.
    overwrite(buf, PB_BYTES(byteIdx), whole(src));
}

void pbBufferInsert(PbBuffer** buf, int64_t byteIdx, PbBuffer* src) {
    // src may be the very buffer being changed: the source holds it, so the insertion goes into a
    // copy and reads the old content.
    insert(buf, PB_BYTES(byteIdx), whole(src));
}

void pbBufferPrepend(PbBuffer** buf, PbBuffer* src) {
    insert(buf, 0, whole(src));
}

void pbBufferAppend(PbBuffer** buf, PbBuffer* src) {
    // Starts right after the last bit, even inside a byte: after 13 bits the new content begins at
    // bit 13.
    insert(buf, current(buf).bitLength(), whole(src));
}

void pbBufferWriteBits(PbBuffer** buf, int64_t byteIdx, int64_t value, int64_t bitCount) {
    overwrite(buf, PB_BYTES(byteIdx), integer(value, bitCount));
}

void pbBufferInsertBits(PbBuffer** buf, int64_t byteIdx, int64_t value, int64_t bitCount) {
    // Ahead of existing content, a count that is not a multiple of 8 makes makeRoom rebuild the
    // block.
    insert(buf, PB_BYTES(byteIdx), integer(value, bitCount));
}

void pbBufferPrependBits(PbBuffer** buf, int64_t value, int64_t bitCount) {
    insert(buf, 0, integer(value, bitCount));
}

void pbBufferAppendBits(PbBuffer** buf, int64_t value, int64_t bitCount) {
    insert(buf, current(buf).bitLength(), integer(value, bitCount));
}

void pbBufferWriteByte(PbBuffer** buf, int64_t byteIdx, int64_t byte) {
    overwrite(buf, PB_BYTES(byteIdx), integer(byte, 8));
}

void pbBufferInsertByte(PbBuffer** buf, int64_t byteIdx, int64_t byte) {
    insert(buf, PB_BYTES(byteIdx), integer(byte, 8));
}

void pbBufferPrependByte(PbBuffer** buf, int64_t byte) {
    insert(buf, 0, integer(byte, 8));
}

void pbBufferAppendByte(PbBuffer** buf, int64_t byte) {
    insert(buf, current(buf).bitLength(), integer(byte, 8));
}

void pbBufferWriteByteRun(PbBuffer** buf, int64_t byteIdx, int64_t byte, int64_t byteCount) {
    // byteCount goes on unconverted, since byteRun takes bytes, where zeros and ones take bits.
    overwrite(buf, PB_BYTES(byteIdx), byteRun(byte, byteCount));
}

void pbBufferInsertByteRun(PbBuffer** buf, int64_t byteIdx, int64_t byte, int64_t byteCount) {
    insert(buf, PB_BYTES(byteIdx), byteRun(byte, byteCount));
}

void pbBufferPrependByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount) {
    insert(buf, 0, byteRun(byte, byteCount));
}

void pbBufferAppendByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), byteRun(byte, byteCount));
}

void pbBufferWriteBytes(PbBuffer** buf, int64_t byteIdx, const void* bytes, int64_t byteCount) {
    overwrite(buf, PB_BYTES(byteIdx), memory(bytes, byteCount));
}

void pbBufferInsertBytes(PbBuffer** buf, int64_t byteIdx, const void* bytes, int64_t byteCount) {
    insert(buf, PB_BYTES(byteIdx), memory(bytes, byteCount));
}

void pbBufferPrependBytes(PbBuffer** buf, const void* bytes, int64_t byteCount) {
    insert(buf, 0, memory(bytes, byteCount));
}

void pbBufferAppendBytes(PbBuffer** buf, const void* bytes, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), memory(bytes, byteCount));
}

void pbBufferWriteLeading(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount) {
    // A leading part is an inner range that starts at 0.
    overwrite(buf, PB_BYTES(byteIdx), inner(src, 0, PB_BYTES(byteCount)));
}

void pbBufferInsertLeading(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount) {
    insert(buf, PB_BYTES(byteIdx), inner(src, 0, PB_BYTES(byteCount)));
}

void pbBufferPrependLeading(PbBuffer** buf, PbBuffer* src, int64_t byteCount) {
    insert(buf, 0, inner(src, 0, PB_BYTES(byteCount)));
}

void pbBufferAppendLeading(PbBuffer** buf, PbBuffer* src, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), inner(src, 0, PB_BYTES(byteCount)));
}

void pbBufferWriteTrailing(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount) {
    // Counted back from the end of src, so the part can start inside a byte: the last byte of 13
    // bits starts at bit 5.
    overwrite(buf, PB_BYTES(byteIdx), trailing(src, PB_BYTES(byteCount)));
}

void pbBufferInsertTrailing(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount) {
    insert(buf, PB_BYTES(byteIdx), trailing(src, PB_BYTES(byteCount)));
}

void pbBufferPrependTrailing(PbBuffer** buf, PbBuffer* src, int64_t byteCount) {
    insert(buf, 0, trailing(src, PB_BYTES(byteCount)));
}

void pbBufferAppendTrailing(PbBuffer** buf, PbBuffer* src, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), trailing(src, PB_BYTES(byteCount)));
}

void pbBufferWriteInner(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    overwrite(buf, PB_BYTES(byteIdx), inner(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferInsertInner(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    insert(buf, PB_BYTES(byteIdx), inner(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferPrependInner(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    insert(buf, 0, inner(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferAppendInner(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), inner(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferWriteOuter(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    overwrite(buf, PB_BYTES(byteIdx), outer(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferInsertOuter(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    // Inserts what src has outside the given range: the bits before it, joined to those after it.
    insert(buf, PB_BYTES(byteIdx), outer(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferPrependOuter(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    insert(buf, 0, outer(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferAppendOuter(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), outer(src, PB_BYTES(byteOffset), PB_BYTES(byteCount)));
}

void pbBufferWriteZero(PbBuffer** buf, int64_t byteIdx, int64_t byteCount) {
    overwrite(buf, PB_BYTES(byteIdx), zeros(PB_BYTES(byteCount)));
}

void pbBufferInsertZero(PbBuffer** buf, int64_t byteIdx, int64_t byteCount) {
    insert(buf, PB_BYTES(byteIdx), zeros(PB_BYTES(byteCount)));
}

void pbBufferPrependZero(PbBuffer** buf, int64_t byteCount) {
    // Whole bytes can come out of the front room: if it suffices, 2 bytes lower it by 16 bits and
    // the content does not move.
    insert(buf, 0, zeros(PB_BYTES(byteCount)));
}

void pbBufferAppendZero(PbBuffer** buf, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), zeros(PB_BYTES(byteCount)));
}

void pbBufferWriteOne(PbBuffer** buf, int64_t byteIdx, int64_t byteCount) {
    overwrite(buf, PB_BYTES(byteIdx), ones(PB_BYTES(byteCount)));
}

void pbBufferInsertOne(PbBuffer** buf, int64_t byteIdx, int64_t byteCount) {
    insert(buf, PB_BYTES(byteIdx), ones(PB_BYTES(byteCount)));
}

void pbBufferPrependOne(PbBuffer** buf, int64_t byteCount) {
    insert(buf, 0, ones(PB_BYTES(byteCount)));
}

void pbBufferAppendOne(PbBuffer** buf, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), ones(PB_BYTES(byteCount)));
}

void pbBufferBitWrite(PbBuffer** buf, int64_t bitIdx, PbBuffer* src) {
    overwrite(buf, PB_BITS(bitIdx), whole(src));
}

void pbBufferBitInsert(PbBuffer** buf, int64_t bitIdx, PbBuffer* src) {
    // PB_BITS rejects a negative index and scales nothing, so the insertion may split a byte.
    insert(buf, PB_BITS(bitIdx), whole(src));
}

void pbBufferBitPrepend(PbBuffer** buf, PbBuffer* src) {
    // The same as pbBufferPrepend, as there is no index or count whose unit could differ.
    insert(buf, 0, whole(src));
}

void pbBufferBitAppend(PbBuffer** buf, PbBuffer* src) {
    insert(buf, current(buf).bitLength(), whole(src));
}

void pbBufferBitWriteBits(PbBuffer** buf, int64_t bitIdx, int64_t value, int64_t bitCount) {
    overwrite(buf, PB_BITS(bitIdx), integer(value, bitCount));
}

void pbBufferBitInsertBits(PbBuffer** buf, int64_t bitIdx, int64_t value, int64_t bitCount) {
    insert(buf, PB_BITS(bitIdx), integer(value, bitCount));
}

void pbBufferBitPrependBits(PbBuffer** buf, int64_t value, int64_t bitCount) {
    // A count such as 3 takes the existing content off its byte boundaries, so the block is
    // rebuilt.
    insert(buf, 0, integer(value, bitCount));
}

void pbBufferBitAppendBits(PbBuffer** buf, int64_t value, int64_t bitCount) {
    insert(buf, current(buf).bitLength(), integer(value, bitCount));
}

void pbBufferBitWriteByte(PbBuffer** buf, int64_t bitIdx, int64_t byte) {
    overwrite(buf, PB_BITS(bitIdx), integer(byte, 8));
}

void pbBufferBitInsertByte(PbBuffer** buf, int64_t bitIdx, int64_t byte) {
    insert(buf, PB_BITS(bitIdx), integer(byte, 8));
}

void pbBufferBitPrependByte(PbBuffer** buf, int64_t byte) {
    insert(buf, 0, integer(byte, 8));
}

void pbBufferBitAppendByte(PbBuffer** buf, int64_t byte) {
    insert(buf, current(buf).bitLength(), integer(byte, 8));
}

void pbBufferBitWriteByteRun(PbBuffer** buf, int64_t bitIdx, int64_t byte, int64_t byteCount) {
    // The index counts bits here, but the length of the run still counts bytes.
    overwrite(buf, PB_BITS(bitIdx), byteRun(byte, byteCount));
}

void pbBufferBitInsertByteRun(PbBuffer** buf, int64_t bitIdx, int64_t byte, int64_t byteCount) {
    insert(buf, PB_BITS(bitIdx), byteRun(byte, byteCount));
}

void pbBufferBitPrependByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount) {
    insert(buf, 0, byteRun(byte, byteCount));
}

void pbBufferBitAppendByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), byteRun(byte, byteCount));
}

void pbBufferBitWriteBytes(PbBuffer** buf, int64_t bitIdx, const void* bytes, int64_t byteCount) {
    // As with byte runs, byteCount stays in bytes beside an index in bits.
    overwrite(buf, PB_BITS(bitIdx), memory(bytes, byteCount));
}

void pbBufferBitInsertBytes(PbBuffer** buf, int64_t bitIdx, const void* bytes, int64_t byteCount) {
    insert(buf, PB_BITS(bitIdx), memory(bytes, byteCount));
}

void pbBufferBitPrependBytes(PbBuffer** buf, const void* bytes, int64_t byteCount) {
    insert(buf, 0, memory(bytes, byteCount));
}

void pbBufferBitAppendBytes(PbBuffer** buf, const void* bytes, int64_t byteCount) {
    insert(buf, current(buf).bitLength(), memory(bytes, byteCount));
}

void pbBufferBitWriteLeading(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount) {
    // Here the part of src is measured in bits as well, so it may end inside a byte.
    overwrite(buf, PB_BITS(bitIdx), inner(src, 0, PB_BITS(bitCount)));
}

void pbBufferBitInsertLeading(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount) {
    insert(buf, PB_BITS(bitIdx), inner(src, 0, PB_BITS(bitCount)));
}

void pbBufferBitPrependLeading(PbBuffer** buf, PbBuffer* src, int64_t bitCount) {
    insert(buf, 0, inner(src, 0, PB_BITS(bitCount)));
}

void pbBufferBitAppendLeading(PbBuffer** buf, PbBuffer* src, int64_t bitCount) {
    insert(buf, current(buf).bitLength(), inner(src, 0, PB_BITS(bitCount)));
}

void pbBufferBitWriteTrailing(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount) {
    overwrite(buf, PB_BITS(bitIdx), trailing(src, PB_BITS(bitCount)));
}

void pbBufferBitInsertTrailing(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount) {
    insert(buf, PB_BITS(bitIdx), trailing(src, PB_BITS(bitCount)));
}

void pbBufferBitPrependTrailing(PbBuffer** buf, PbBuffer* src, int64_t bitCount) {
    insert(buf, 0, trailing(src, PB_BITS(bitCount)));
}

void pbBufferBitAppendTrailing(PbBuffer** buf, PbBuffer* src, int64_t bitCount) {
    insert(buf, current(buf).bitLength(), trailing(src, PB_BITS(bitCount)));
}

void pbBufferBitWriteInner(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    overwrite(buf, PB_BITS(bitIdx), inner(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitInsertInner(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    insert(buf, PB_BITS(bitIdx), inner(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitPrependInner(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    insert(buf, 0, inner(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitAppendInner(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    insert(buf, current(buf).bitLength(), inner(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitWriteOuter(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    overwrite(buf, PB_BITS(bitIdx), outer(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitInsertOuter(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    insert(buf, PB_BITS(bitIdx), outer(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitPrependOuter(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    insert(buf, 0, outer(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitAppendOuter(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount) {
    // If the range covers all of src, nothing is left to append and the buffer stays as it is.
    insert(buf, current(buf).bitLength(), outer(src, PB_BITS(bitOffset), PB_BITS(bitCount)));
}

void pbBufferBitWriteZero(PbBuffer** buf, int64_t bitIdx, int64_t bitCount) {
    overwrite(buf, PB_BITS(bitIdx), zeros(PB_BITS(bitCount)));
}

void pbBufferBitInsertZero(PbBuffer** buf, int64_t bitIdx, int64_t bitCount) {
    insert(buf, PB_BITS(bitIdx), zeros(PB_BITS(bitCount)));
}

void pbBufferBitPrependZero(PbBuffer** buf, int64_t bitCount) {
    insert(buf, 0, zeros(PB_BITS(bitCount)));
}

void pbBufferBitAppendZero(PbBuffer** buf, int64_t bitCount) {
    // At the end no count forces a rebuild: the bits come out of the back room, or the block is
    // resized.
    insert(buf, current(buf).bitLength(), zeros(PB_BITS(bitCount)));
}

void pbBufferBitWriteOne(PbBuffer** buf, int64_t bitIdx, int64_t bitCount) {
    overwrite(buf, PB_BITS(bitIdx), ones(PB_BITS(bitCount)));
}

void pbBufferBitInsertOne(PbBuffer** buf, int64_t bitIdx, int64_t bitCount) {
    insert(buf, PB_BITS(bitIdx), ones(PB_BITS(bitCount)));
}

void pbBufferBitPrependOne(PbBuffer** buf, int64_t bitCount) {
    insert(buf, 0, ones(PB_BITS(bitCount)));
}

void pbBufferBitAppendOne(PbBuffer** buf, int64_t bitCount) {
    insert(buf, current(buf).bitLength(), ones(PB_BITS(bitCount)));
}

void pbBufferInsertAlignment(PbBuffer** buf, int64_t byteIdx) {
    // The index sets where the zeros go, and the buffer's length sets how many: 13 bits with index
    // 1 get 3 zeros, at bits 8 to 10.
    insertAlignment(buf, PB_BYTES(byteIdx));
}

void pbBufferBitInsertAlignment(PbBuffer** buf, int64_t bitIdx) {
    insertAlignment(buf, PB_BITS(bitIdx));
}

void pbBufferPrependAlignment(PbBuffer** buf) {
    // Zeros in front push the content back until it ends at a byte boundary: 13 bits then start at
    // bit 3.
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
    // Whole bytes at the front of a sole holder's buffer become front room, without a new buffer.
    delInner(buf, 0, PB_BYTES(byteCount));
}

void pbBufferBitDelLeading(PbBuffer** buf, int64_t bitCount) {
    // A count such as 3 leaves a start inside a byte, so the remaining bits are copied to a new
    // buffer.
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
    // Works in place just when both offset and count are whole bytes, or when the range reaches
    // the end of a sole holder's buffer.
    delInner(buf, PB_BITS(bitOffset), PB_BITS(bitCount));
}

void pbBufferDelOuter(PbBuffer** buf, int64_t byteOffset, int64_t byteCount) {
    // The arguments name the part that stays, not the part that goes.
    delOuter(buf, PB_BYTES(byteOffset), PB_BYTES(byteCount));
}

void pbBufferBitDelOuter(PbBuffer** buf, int64_t bitOffset, int64_t bitCount) {
    delOuter(buf, PB_BITS(bitOffset), PB_BITS(bitCount));
}
