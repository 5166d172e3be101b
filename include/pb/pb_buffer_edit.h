/// Editing buffers. The name of an operation is pbBuffer, Bit for the form that counts in bits, a verb, and where the
/// new bits come from:
///
///     (nothing)           all of `src`, which may be the buffer itself
///     Leading, Trailing   the start or the end of `src`
///     Inner, Outer        a range of `src`, or `src` without that range
///     Bits                the low 0 to 64 bits of an integer, the most significant first
///     Byte, ByteRun       the low 8 bits of an integer, once or repeated
///     Bytes               memory, which may lie in the buffer itself and may be null where the count is 0
///     Zero, One           zero bits, one bits
///     Alignment           as many zero bits as bring the length to whole bytes
///
/// An operation on 0 bits leaves even a shared buffer where it is.
#pragma once

#include <pb/pb_api.h>

/// Overwrites the bits from the index on, which must be there: the length stays.
PB_API void pbBufferWrite(PbBuffer** buf, int64_t byteIdx, PbBuffer* src);
PB_API void pbBufferWriteLeading(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferWriteTrailing(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferWriteInner(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferWriteOuter(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferWriteBits(PbBuffer** buf, int64_t byteIdx, int64_t value, int64_t bitCount);
PB_API void pbBufferWriteByte(PbBuffer** buf, int64_t byteIdx, int64_t byte);
PB_API void pbBufferWriteByteRun(PbBuffer** buf, int64_t byteIdx, int64_t byte, int64_t byteCount);
PB_API void pbBufferWriteBytes(PbBuffer** buf, int64_t byteIdx, const void* bytes, int64_t byteCount);
PB_API void pbBufferWriteZero(PbBuffer** buf, int64_t byteIdx, int64_t byteCount);
PB_API void pbBufferWriteOne(PbBuffer** buf, int64_t byteIdx, int64_t byteCount);

PB_API void pbBufferBitWrite(PbBuffer** buf, int64_t bitIdx, PbBuffer* src);
PB_API void pbBufferBitWriteLeading(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitWriteTrailing(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitWriteInner(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitWriteOuter(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitWriteBits(PbBuffer** buf, int64_t bitIdx, int64_t value, int64_t bitCount);
PB_API void pbBufferBitWriteByte(PbBuffer** buf, int64_t bitIdx, int64_t byte);
PB_API void pbBufferBitWriteByteRun(PbBuffer** buf, int64_t bitIdx, int64_t byte, int64_t byteCount);
PB_API void pbBufferBitWriteBytes(PbBuffer** buf, int64_t bitIdx, const void* bytes, int64_t byteCount);
PB_API void pbBufferBitWriteZero(PbBuffer** buf, int64_t bitIdx, int64_t bitCount);
PB_API void pbBufferBitWriteOne(PbBuffer** buf, int64_t bitIdx, int64_t bitCount);

/// Inserts before the index, which may equal the length.
PB_API void pbBufferInsert(PbBuffer** buf, int64_t byteIdx, PbBuffer* src);
PB_API void pbBufferInsertLeading(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferInsertTrailing(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferInsertInner(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferInsertOuter(PbBuffer** buf, int64_t byteIdx, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferInsertBits(PbBuffer** buf, int64_t byteIdx, int64_t value, int64_t bitCount);
PB_API void pbBufferInsertByte(PbBuffer** buf, int64_t byteIdx, int64_t byte);
PB_API void pbBufferInsertByteRun(PbBuffer** buf, int64_t byteIdx, int64_t byte, int64_t byteCount);
PB_API void pbBufferInsertBytes(PbBuffer** buf, int64_t byteIdx, const void* bytes, int64_t byteCount);
PB_API void pbBufferInsertZero(PbBuffer** buf, int64_t byteIdx, int64_t byteCount);
PB_API void pbBufferInsertOne(PbBuffer** buf, int64_t byteIdx, int64_t byteCount);
PB_API void pbBufferInsertAlignment(PbBuffer** buf, int64_t byteIdx);

PB_API void pbBufferBitInsert(PbBuffer** buf, int64_t bitIdx, PbBuffer* src);
PB_API void pbBufferBitInsertLeading(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitInsertTrailing(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitInsertInner(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitInsertOuter(PbBuffer** buf, int64_t bitIdx, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitInsertBits(PbBuffer** buf, int64_t bitIdx, int64_t value, int64_t bitCount);
PB_API void pbBufferBitInsertByte(PbBuffer** buf, int64_t bitIdx, int64_t byte);
PB_API void pbBufferBitInsertByteRun(PbBuffer** buf, int64_t bitIdx, int64_t byte, int64_t byteCount);
PB_API void pbBufferBitInsertBytes(PbBuffer** buf, int64_t bitIdx, const void* bytes, int64_t byteCount);
PB_API void pbBufferBitInsertZero(PbBuffer** buf, int64_t bitIdx, int64_t bitCount);
PB_API void pbBufferBitInsertOne(PbBuffer** buf, int64_t bitIdx, int64_t bitCount);
PB_API void pbBufferBitInsertAlignment(PbBuffer** buf, int64_t bitIdx);

/// Prepending whole bytes moves nothing while there is room in front.
PB_API void pbBufferPrepend(PbBuffer** buf, PbBuffer* src);
PB_API void pbBufferPrependLeading(PbBuffer** buf, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferPrependTrailing(PbBuffer** buf, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferPrependInner(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferPrependOuter(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferPrependBits(PbBuffer** buf, int64_t value, int64_t bitCount);
PB_API void pbBufferPrependByte(PbBuffer** buf, int64_t byte);
PB_API void pbBufferPrependByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount);
PB_API void pbBufferPrependBytes(PbBuffer** buf, const void* bytes, int64_t byteCount);
PB_API void pbBufferPrependZero(PbBuffer** buf, int64_t byteCount);
PB_API void pbBufferPrependOne(PbBuffer** buf, int64_t byteCount);
PB_API void pbBufferPrependAlignment(PbBuffer** buf);

PB_API void pbBufferBitPrepend(PbBuffer** buf, PbBuffer* src);
PB_API void pbBufferBitPrependLeading(PbBuffer** buf, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitPrependTrailing(PbBuffer** buf, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitPrependInner(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitPrependOuter(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitPrependBits(PbBuffer** buf, int64_t value, int64_t bitCount);
PB_API void pbBufferBitPrependByte(PbBuffer** buf, int64_t byte);
PB_API void pbBufferBitPrependByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount);
PB_API void pbBufferBitPrependBytes(PbBuffer** buf, const void* bytes, int64_t byteCount);
PB_API void pbBufferBitPrependZero(PbBuffer** buf, int64_t bitCount);
PB_API void pbBufferBitPrependOne(PbBuffer** buf, int64_t bitCount);
PB_API void pbBufferBitPrependAlignment(PbBuffer** buf);

/// Appending starts right after the last bit, whether or not that ends a byte.
PB_API void pbBufferAppend(PbBuffer** buf, PbBuffer* src);
PB_API void pbBufferAppendLeading(PbBuffer** buf, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferAppendTrailing(PbBuffer** buf, PbBuffer* src, int64_t byteCount);
PB_API void pbBufferAppendInner(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferAppendOuter(PbBuffer** buf, PbBuffer* src, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferAppendBits(PbBuffer** buf, int64_t value, int64_t bitCount);
PB_API void pbBufferAppendByte(PbBuffer** buf, int64_t byte);
PB_API void pbBufferAppendByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount);
PB_API void pbBufferAppendBytes(PbBuffer** buf, const void* bytes, int64_t byteCount);
PB_API void pbBufferAppendZero(PbBuffer** buf, int64_t byteCount);
PB_API void pbBufferAppendOne(PbBuffer** buf, int64_t byteCount);
PB_API void pbBufferAppendAlignment(PbBuffer** buf);

PB_API void pbBufferBitAppend(PbBuffer** buf, PbBuffer* src);
PB_API void pbBufferBitAppendLeading(PbBuffer** buf, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitAppendTrailing(PbBuffer** buf, PbBuffer* src, int64_t bitCount);
PB_API void pbBufferBitAppendInner(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitAppendOuter(PbBuffer** buf, PbBuffer* src, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitAppendBits(PbBuffer** buf, int64_t value, int64_t bitCount);
PB_API void pbBufferBitAppendByte(PbBuffer** buf, int64_t byte);
PB_API void pbBufferBitAppendByteRun(PbBuffer** buf, int64_t byte, int64_t byteCount);
PB_API void pbBufferBitAppendBytes(PbBuffer** buf, const void* bytes, int64_t byteCount);
PB_API void pbBufferBitAppendZero(PbBuffer** buf, int64_t bitCount);
PB_API void pbBufferBitAppendOne(PbBuffer** buf, int64_t bitCount);
PB_API void pbBufferBitAppendAlignment(PbBuffer** buf);

/// DelInner deletes a range and DelOuter all but that range.
PB_API void pbBufferDelLeading(PbBuffer** buf, int64_t byteCount);
PB_API void pbBufferDelTrailing(PbBuffer** buf, int64_t byteCount);
PB_API void pbBufferDelInner(PbBuffer** buf, int64_t byteOffset, int64_t byteCount);
PB_API void pbBufferDelOuter(PbBuffer** buf, int64_t byteOffset, int64_t byteCount);

PB_API void pbBufferBitDelLeading(PbBuffer** buf, int64_t bitCount);
PB_API void pbBufferBitDelTrailing(PbBuffer** buf, int64_t bitCount);
PB_API void pbBufferBitDelInner(PbBuffer** buf, int64_t bitOffset, int64_t bitCount);
PB_API void pbBufferBitDelOuter(PbBuffer** buf, int64_t bitOffset, int64_t bitCount);
