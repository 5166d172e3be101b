/*
 * Keeps the content of a buffer in one block and manages the room around it. An insertion calls
 * makeRoom, which picks the cheapest way to open a gap that the caller then fills; a deletion
 * calls narrow, which turns dropped bits into room and may compact the block. Between operations,
 * front room, content and back room add up to the size of the block. pbBufferCreate hands out one
 * shared empty object, so pb___BufferStartup must run before it.
 */
#include "base/buffer.hpp"

#include <pb/cxx/scope.hpp>

#include <algorithm>
#include <memory>

#include "base/bits.hpp"
#include "base/spare_room.hpp"
#include "runtime/components.hpp"

namespace {

// The least room that a block is given, in bits.
constexpr uint64_t PB_BUFFER_FSPACE = 640;
// Content of 0x800000 bits (1 MiB) or more gets the larger allowance, 128 KiB instead of 160
// bytes.
constexpr uint64_t PB_BUFFER_BSPACE_SMALL = 1280;
constexpr uint64_t PB_BUFFER_BSPACE_LARGE = 0x100000;
constexpr uint64_t PB_BUFFER_LARGE_BITS = 0x800000;

constinit pb::Global<PbBuffer> pb___BufferEmpty;

uint64_t backAllowance(uint64_t bitLength) {
    return bitLength < PB_BUFFER_LARGE_BITS ? PB_BUFFER_BSPACE_SMALL : PB_BUFFER_BSPACE_LARGE;
}

void moveBytes(uint8_t* block, uint64_t toBit, uint64_t fromBit, uint64_t bitCount) {
    // Both positions must be whole bytes, and a partly used last byte moves whole: 13 bits take 2
    // bytes.
    if (toBit != fromBit) {
        pbMemMove(block + toBit / 8, block + fromBit / 8, pb::bytesHolding(bitCount));
    }
}

Ref<PbBuffer> createOnBlock(const void* bytes, int64_t byteCount, PbObj* ref) {
    const uint64_t bitLength = PB_BYTES(byteCount);
    PB_ASSERT(bytes || !byteCount);
    PB_ASSERT_AS(bitLength <= PB_INT_MAX, "PB___INT_UNSIGNED_TO_PB_INT_CONV_OK( BYTES_TO_BITS( byteCount ) )");
    return pb::make<PbBuffer>(static_cast<uint8_t*>(const_cast<void*>(bytes)), bitLength, ref);
}

}  // namespace

PB_DEFINE_CLASS(PbBuffer, pbBuffer, PB_BUFFER);

void pb___BufferStartup() {
    pb___BufferEmpty = pb::make<PbBuffer>();
}

void pb___BufferShutdown() {
    pb___BufferEmpty = nullptr;
}

PbBuffer::PbBuffer(const PbBuffer& src, uint64_t bitOffset, uint64_t bitCount) : Object() {
    if (bitCount > 0) {
        resizeBlock(PB_BUFFER_FSPACE, bitCount);
        pb::copyBits(content(), 0, src.content(), bitOffset, bitCount);
    }
}

PbBuffer::PbBuffer(uint8_t* block, uint64_t bitLength, PbObj* ref) : bitLength_(bitLength), backing_(block), ref_(ref) {
    // An adopted block has no room on either side. It must suit pbMemRealloc and pbMemFree, which
    // may receive it later.
    if (!isForeign()) {
        pb___ObjDbgSetAllocationSize(pb::obj(this), bitLength / 8);
    }
}

PbBuffer::~PbBuffer() {
    if (!isForeign()) {
        pbMemFree(backing_);
    }
}

void PbBuffer::makeRoom(uint64_t atBit, uint64_t bitCount) {
    PB_ASSERT_AS(!isForeign(), "!(*buf)->ref");
    PB_ASSERT_AS(bitCount <= UINT64_MAX - bitLength_, "PB___INT_UNSIGNED_ADD_OK( (*buf)->bitLength, bitCount )");
    if (bitLength_ == 0) {
        resizeBlock(PB_BUFFER_FSPACE, bitCount);
    } else if (atBit == bitLength_ && bitCount <= bitBspace_) {
        // Nothing moves here: some back room is merely counted as content from now on.
        bitLength_ += bitCount;
        bitBspace_ -= bitCount;
    } else if (atBit == bitLength_) {
        resizeBlock(bitFspace_, bitLength_ + bitCount);
    } else if (atBit % 8 == 0 && bitCount % 8 == 0) {
        makeRoomByShifting(atBit, bitCount);
    } else {
        makeRoomByRebuilding(atBit, bitCount);
    }
}

void PbBuffer::narrow(uint64_t bitOffset, uint64_t bitCount) {
    bitFspace_ += bitOffset;
    // Of 100 bits, keeping 40 from bit 16 on adds 16 to the front room and 44 to the back room.
    bitBspace_ += bitLength_ - bitOffset - bitCount;
    bitLength_ = bitCount;
    // Compacting moves bytes and reallocates, which a foreign block must not undergo.
    if (!isForeign()) {
        compact();
    }
}

/// Sizes the block for this layout and adopts it. The bytes stay where they are.
void PbBuffer::resizeBlock(uint64_t bitFspace, uint64_t bitLength) {
    // bitLength_ is still the old length here, so the spare room is measured by the content before
    // the change.
    const uint64_t bitBspace = pb::spareRoom(backAllowance(bitLength), bitLength_);
    const uint64_t sizeBytes = (bitFspace + bitBspace) / 8 + pb::bytesHolding(bitLength);
    PB_ASSERT_AS(sizeBytes <= UINT64_MAX / 8, "BYTES_TO_BITS_OK( sizeBytes )");
    PB_ASSERT_AS(sizeBytes * 8 <= PB_INT_MAX, "PB___INT_UNSIGNED_TO_PB_INT_CONV_OK( sizeBits )");
    backing_ = static_cast<uint8_t*>(backing_ ? pbMemRealloc(backing_, sizeBytes) : pbMemAlloc(sizeBytes));
    bitLength_ = bitLength;
    bitFspace_ = bitFspace;
    // Takes in the unused bits of the last content byte: 3 bits of content leave 5 of them.
    bitBspace_ = sizeBytes * 8 - bitFspace - bitLength;
    pb___ObjDbgSetAllocationSize(pb::obj(this), sizeBytes);
}

void PbBuffer::makeRoomByShifting(uint64_t atBit, uint64_t bitCount) {
    const uint64_t oldFspace = bitFspace_;
    const uint64_t tailLength = bitLength_ - atBit;
    // A prepend leaves the back room alone: it would move the whole content for a few bytes, and so would the next.
    const uint64_t usableBspace = atBit == 0 ? 0 : bitBspace_ / 8 * 8;
    if (bitCount > bitFspace_ + usableBspace) {
        // The added bits exceed the old front room, so the new block reaches past the end of the
        // old content and reallocating cannot cut it off before it moves.
        resizeBlock(pb::spareRoom(PB_BUFFER_FSPACE, bitLength_) / 8 * 8, bitLength_ + bitCount);
    } else {
        // The back room is used first and the front gives the rest: for 48 bits with 36 behind, 32
        // come from the back and 16 from the front.
        const uint64_t fromFront = bitCount - std::min(bitCount, usableBspace);
        bitLength_ += bitCount;
        bitFspace_ -= fromFront;
        bitBspace_ -= bitCount - fromFront;
    }

    const auto moveHead = [&] { moveBytes(backing_, bitFspace_, oldFspace, atBit); };
    const auto moveTail = [&] { moveBytes(backing_, bitFspace_ + atBit + bitCount, oldFspace + atBit, tailLength); };
    // Neither part may land on the other before that has left.
    if (bitFspace_ < oldFspace) {
        moveHead();
        moveTail();
    } else {
        moveTail();
        moveHead();
    }
}

void PbBuffer::makeRoomByRebuilding(uint64_t atBit, uint64_t bitCount) {
    const uint8_t* oldContent = content();
    const uint64_t oldLength = bitLength_;
    // Emptying backing_ makes resizeBlock allocate afresh, while the old block lives until both
    // parts are copied out of it.
    const std::unique_ptr<uint8_t, pb::FreeWith<pbMemFree>> oldBlock(std::exchange(backing_, nullptr));
    resizeBlock(PB_BUFFER_FSPACE, oldLength + bitCount);
    pb::copyBits(content(), 0, oldContent, 0, atBit);
    pb::copyBits(content(), atBit + bitCount, oldContent, atBit, oldLength - atBit);
}

void PbBuffer::compact() {
    if (pb::isWasteful(bitFspace_, PB_BUFFER_FSPACE, bitLength_) ||
        pb::isWasteful(bitBspace_, backAllowance(bitLength_), bitLength_)) {
        // The move comes first, because the resized block may no longer reach the old place of the
        // content.
        moveBytes(backing_, PB_BUFFER_FSPACE, bitFspace_, bitLength_);
        resizeBlock(PB_BUFFER_FSPACE, bitLength_);
    }
}

PB_NEW(PbBuffer) pbBufferCreate() {
    PB_ASSERT(pb___BufferEmpty);
    return pb___BufferEmpty.get();
}

PB_NEW(PbBuffer) pbBufferCreateFrom(PbBuffer* src) {
    PB_ASSERT(src);
    return pb::copy(src);
}

PB_NEW(PbBuffer) pbBufferCreateFromBits(int64_t value, int64_t bitCount) {
    // A fresh object instead of the shared empty one, so that the append finds a sole holder and
    // works in place.
    Ref buf = pb::make<PbBuffer>();
    pbBufferAppendBits(buf.slot(), value, bitCount);
    return buf;
}

PB_NEW(PbBuffer) pbBufferCreateFromByte(int64_t byte) {
    return pbBufferCreateFromBits(byte, 8);
}

PB_NEW(PbBuffer) pbBufferCreateFromBytesCopy(const void* bytes, int64_t byteCount) {
    Ref buf = pb::make<PbBuffer>();
    pbBufferAppendBytes(buf.slot(), bytes, byteCount);
    return buf;
}

PB_NEW(PbBuffer) pbBufferCreateFromBytesUse(void* bytes, int64_t byteCount) {
    return createOnBlock(bytes, byteCount, nullptr);
}

PB_NEW(PbBuffer) pbBufferCreateFromBytesUseWithRef(const void* bytes, int64_t byteCount, PbObj* ref) {
    // A null ref would make the buffer the owner of a block that it was only lent.
    PB_ASSERT(ref);
    return createOnBlock(bytes, byteCount, ref);
}

void pbBufferClear(PbBuffer** buf) {
    PB_ASSERT(buf);
    PB_ASSERT(*buf);
    pb::assign(buf, pbBufferCreate());
}
