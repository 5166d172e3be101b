/// Buffers: copy-on-write sequences of bits. Bit 0 is the most significant bit of the first byte, and the length need
/// not be whole bytes. The Bit forms of the operations count in bits, the others in bytes; a range must lie inside
/// its buffer.
///
/// Buffers order bit by bit, a prefix first. Their text is "[01 ab]", or "[01 a0/3]" with three bits in the last byte.
#pragma once

#include <pb/pb_buffer_edit.h>
#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbBuffer, pbBuffer);

/// The empty buffer.
PB_API PB_NEW(PbBuffer) pbBufferCreate(void);
PB_API PB_NEW(PbBuffer) pbBufferCreateFrom(PbBuffer* src);
/// The low 0 to 64 bits of the value, the most significant first.
PB_API PB_NEW(PbBuffer) pbBufferCreateFromBits(int64_t value, int64_t bitCount);
PB_API PB_NEW(PbBuffer) pbBufferCreateFromByte(int64_t byte);
/// In all three, the bytes may be null where the count is 0.
PB_API PB_NEW(PbBuffer) pbBufferCreateFromBytesCopy(const void* bytes, int64_t byteCount);
/// Takes over a block from `pbMemAlloc`.
PB_API PB_NEW(PbBuffer) pbBufferCreateFromBytesUse(void* bytes, int64_t byteCount);
/// A view of bytes that `ref` keeps alive. They are never written: a change works on a copy.
PB_API PB_NEW(PbBuffer) pbBufferCreateFromBytesUseWithRef(const void* bytes, int64_t byteCount, PbObj* ref);
PB_API void pbBufferClear(PbBuffer** buf);

/// The whole bytes; a partial last byte does not count.
PB_API int64_t pbBufferLength(PbBuffer* buf);
PB_API int64_t pbBufferBitLength(PbBuffer* buf);
/// Whether the length is whole bytes.
PB_API bool pbBufferBitIsAligned(PbBuffer* buf);
/// By how much the buffer may still grow.
PB_API int64_t pbBufferSpace(PbBuffer* buf);
PB_API int64_t pbBufferBitSpace(PbBuffer* buf);
/// The content, valid while the buffer is held and unchanged; may be null for an empty one. The spare bits of a
/// partial last byte have any value.
PB_API const uint8_t* pbBufferBacking(PbBuffer* buf);
PB_API const uint8_t* pbBufferBitBacking(PbBuffer* buf);

/// A copy of a range.
PB_API PB_NEW(PbBuffer) pbBufferRead(PbBuffer* src, int64_t byteIdx, int64_t byteCount);
PB_API PB_NEW(PbBuffer) pbBufferBitRead(PbBuffer* src, int64_t bitIdx, int64_t bitCount);
/// 0 to 64 bits as the low bits of an integer, the first one most significant.
PB_API int64_t pbBufferReadBits(PbBuffer* buf, int64_t byteIdx, int64_t bitCount);
PB_API int64_t pbBufferBitReadBits(PbBuffer* buf, int64_t bitIdx, int64_t bitCount);
/// 0 to 255.
PB_API int64_t pbBufferReadByte(PbBuffer* buf, int64_t byteIdx);
PB_API int64_t pbBufferBitReadByte(PbBuffer* buf, int64_t bitIdx);
PB_API void pbBufferReadBytes(PbBuffer* buf, int64_t byteIdx, void* bytes, int64_t byteCount);
PB_API void pbBufferBitReadBytes(PbBuffer* buf, int64_t bitIdx, void* bytes, int64_t byteCount);
