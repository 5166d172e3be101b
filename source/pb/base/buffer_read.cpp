/*
 * Reads from buffers without changing them: lengths, remaining space, raw content, sub-buffers,
 * integers and byte runs, as well as ordering and text. Lengths are kept in bits, and the byte
 * figures are derived from them. Reads that take a byte index turn it into bits and then share
 * readRange, readInteger or readBytes with their bit-indexed twins, so range checks happen there
 * before any content is touched.
 */
#include <pb/pb_buffer.h>

#include <pb/cxx/string.hpp>

#include <algorithm>
#include <string>

#include "base/bits.hpp"
#include "base/buffer.hpp"

namespace {

Ref<PbBuffer> readRange(PbBuffer* src, uint64_t bitOffset, uint64_t bitCount) {
    pb::checkSourceRange(src, bitOffset, bitCount);
    return pb::make<PbBuffer>(*src, bitOffset, bitCount);
}

int64_t readInteger(PbBuffer* buf, uint64_t bitIdx, uint64_t bitCount) {
    PB_ASSERT(buf);
    // The bits are returned in one int64_t, so the count is limited to what an integer holds.
    PB_ASSERT(bitCount <= PB_INT_BITS);
    pb::checkTargetRange(*buf, bitIdx, bitCount, "bitIdx + bitCount <= buf->bitLength");
    return pb::readBits(buf->content(), bitIdx, bitCount);
}

void readBytes(PbBuffer* buf, uint64_t bitIdx, void* bytes, int64_t byteCount) {
    PB_ASSERT(buf);
    const uint64_t bitCount = PB_BYTES(byteCount);
    // A null destination is accepted only when nothing is to be copied.
    PB_ASSERT(bytes || !byteCount);
    pb::checkTargetRange(*buf, bitIdx, bitCount, "bitIdx + BYTES_TO_BITS( byteCount ) <= buf->bitLength");
    pb::copyBits(static_cast<uint8_t*>(bytes), 0, buf->content(), bitIdx, bitCount);
}

}  // namespace

// Orders by the bits both buffers have, then by length. For 12 and 16 bits, common is 12: one
// whole byte is compared in memory, then 4 bits from bit 8, and if those match too, 12 against 16
// decides.
int64_t PbBuffer::compare(const PbBuffer& other) const {
    const uint64_t common = std::min(bitLength_, other.bitLength_);
    if (const int64_t order = pbMemCompare(content(), other.content(), common / 8)) {
        return order;
    }
    const auto rest = [common](const PbBuffer& buf) {
        return std::pair(pb::readBits(buf.content(), common / 8 * 8, common % 8), buf.bitLength_);
    };
    return pb::compare(rest(*this), rest(other));
}

PB_NEW(PbString) PbBuffer::toString() const {
    constexpr char digits[] = "0123456789abcdef";
    std::string text = "[";
    for (uint64_t bitIdx = 0; bitIdx < bitLength_; bitIdx += 8) {
        const uint64_t width = std::min<uint64_t>(8, bitLength_ - bitIdx);
        // A last group of fewer than 8 bits is moved to the top of its byte and marked with its
        // width: 12 bits holding ab and then c print as [ab c0/4].
        const uint64_t byte = pb::readBits(content(), bitIdx, width) << (8 - width);
        if (bitIdx > 0) {
            text += ' ';
        }
        text += {digits[byte / 16], digits[byte % 16]};
        if (width < 8) {
            text += {'/', digits[width]};
        }
    }
    text += ']';
    return pb::string(text);
}

// Rounds down, so 12 bits count as 1 byte; pbBufferBitIsAligned tells whether bits were left out.
int64_t pbBufferLength(PbBuffer* buf) {
    return pbBufferBitLength(buf) / 8;
}

int64_t pbBufferBitLength(PbBuffer* buf) {
    PB_ASSERT(buf);
    return buf->bitLength();
}

bool pbBufferBitIsAligned(PbBuffer* buf) {
    return pbBufferBitLength(buf) % 8 == 0;
}

int64_t pbBufferSpace(PbBuffer* buf) {
    return pbBufferBitSpace(buf) / 8;
}

// The limit is on the length in bits, which must fit a PbInt; pbBufferSpace rounds the rest down
// to whole bytes.
int64_t pbBufferBitSpace(PbBuffer* buf) {
    return PB_INT_MAX - pbBufferBitLength(buf);
}

const uint8_t* pbBufferBacking(PbBuffer* buf) {
    PB_ASSERT(buf);
    return buf->content();
}

// Bit 0 lies in the first byte, so both views share one pointer into the buffer's own content.
const uint8_t* pbBufferBitBacking(PbBuffer* buf) {
    return pbBufferBacking(buf);
}

PB_NEW(PbBuffer) pbBufferRead(PbBuffer* src, int64_t byteIdx, int64_t byteCount) {
    return readRange(src, PB_BYTES(byteIdx), PB_BYTES(byteCount));
}

PB_NEW(PbBuffer) pbBufferBitRead(PbBuffer* src, int64_t bitIdx, int64_t bitCount) {
    return readRange(src, PB_BITS(bitIdx), PB_BITS(bitCount));
}

int64_t pbBufferReadBits(PbBuffer* buf, int64_t byteIdx, int64_t bitCount) {
    return readInteger(buf, PB_BYTES(byteIdx), PB_BITS(bitCount));
}

int64_t pbBufferBitReadBits(PbBuffer* buf, int64_t bitIdx, int64_t bitCount) {
    return readInteger(buf, PB_BITS(bitIdx), PB_BITS(bitCount));
}

int64_t pbBufferReadByte(PbBuffer* buf, int64_t byteIdx) {
    return readInteger(buf, PB_BYTES(byteIdx), 8);
}

int64_t pbBufferBitReadByte(PbBuffer* buf, int64_t bitIdx) {
    return readInteger(buf, PB_BITS(bitIdx), 8);
}

void pbBufferReadBytes(PbBuffer* buf, int64_t byteIdx, void* bytes, int64_t byteCount) {
    readBytes(buf, PB_BYTES(byteIdx), bytes, byteCount);
}

void pbBufferBitReadBytes(PbBuffer* buf, int64_t bitIdx, void* bytes, int64_t byteCount) {
    readBytes(buf, PB_BITS(bitIdx), bytes, byteCount);
}
