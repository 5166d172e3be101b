/// Writing the binary value encoding of IPC payloads. It has no type tags: both sides agree on the sequence of values.
///
///     Bool           00 or 01
///     Int            the number of magnitude bytes, plus 80 if negative; then the magnitude, big-endian
///     Char           one byte below U+0080; otherwise three, big-endian, with the top bit set
///     String         an Int count, then as many Chars; likewise Buffer (bytes) and String vector (Strings)
///     Identifier     a Buffer of its 32 digits
///     Store          see pb_store_legacy.h
///     Optional       a Bool, then the value if that is true
///
/// An encoder serves one thread at a time.
#pragma once

#include <pb/pb_obj.h>

typedef struct PbIdentifier PbIdentifier;

PB_DECLARE_CLASS(PB_API, PbEncoder, pbEncoder);

PB_API PB_NEW(PbEncoder) pbEncoderCreate(void);

/// What has been written so far; later writes do not change it.
PB_API PB_NEW(PbBuffer) pbEncoderBuffer(PbEncoder* encoder);
PB_API int64_t pbEncoderLength(PbEncoder* encoder);
PB_API void pbEncoderClear(PbEncoder* encoder);

// Raw bytes.

PB_API void pbEncoderWriteByte(PbEncoder* encoder, uint8_t byte);
PB_API void pbEncoderWriteBytes(PbEncoder* encoder, const uint8_t* bytes, int64_t count);
PB_API void pbEncoderWriteZero(PbEncoder* encoder, int64_t count);
/// Bytes of 0xFF.
PB_API void pbEncoderWriteOne(PbEncoder* encoder, int64_t count);
PB_API void pbEncoderWrite(PbEncoder* encoder, PbBuffer* buffer);
PB_API void pbEncoderWriteLeading(PbEncoder* encoder, PbBuffer* buffer, int64_t count);
PB_API void pbEncoderWriteTrailing(PbEncoder* encoder, PbBuffer* buffer, int64_t count);
PB_API void pbEncoderWriteInner(PbEncoder* encoder, PbBuffer* buffer, int64_t offset, int64_t count);
/// The buffer without the given range.
PB_API void pbEncoderWriteOuter(PbEncoder* encoder, PbBuffer* buffer, int64_t offset, int64_t count);
PB_API void pbEncoderWriteEncoder(PbEncoder* encoder, PbEncoder* source);

// Values.

PB_API void pbEncoderEncodeBool(PbEncoder* encoder, bool value);
PB_API void pbEncoderEncodeInt(PbEncoder* encoder, int64_t value);
PB_API void pbEncoderEncodeChar(PbEncoder* encoder, PbChar ch);
/// Without their count.
PB_API void pbEncoderEncodeChars(PbEncoder* encoder, const PbChar* chars, int64_t count);
PB_API void pbEncoderEncodeString(PbEncoder* encoder, PbString* string);
/// The buffer must hold whole bytes.
PB_API void pbEncoderEncodeBuffer(PbEncoder* encoder, PbBuffer* buffer);
/// An element that is not a string is written as its text form.
PB_API void pbEncoderEncodeStringVector(PbEncoder* encoder, PbVector* vector);
PB_API void pbEncoderEncodeIdentifier(PbEncoder* encoder, PbIdentifier* identifier);
PB_API void pbEncoderEncodeStore(PbEncoder* encoder, PbStore* store);

/// The value may be null.
PB_API void pbEncoderEncodeOptionalString(PbEncoder* encoder, PbString* string);
PB_API void pbEncoderEncodeOptionalBuffer(PbEncoder* encoder, PbBuffer* buffer);
PB_API void pbEncoderEncodeOptionalStringVector(PbEncoder* encoder, PbVector* vector);
PB_API void pbEncoderEncodeOptionalIdentifier(PbEncoder* encoder, PbIdentifier* identifier);
PB_API void pbEncoderEncodeOptionalStore(PbEncoder* encoder, PbStore* store);
