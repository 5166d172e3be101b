/// Reading the binary value encoding (see pb_encoder.h), or plain bytes, from a buffer.
///
/// Malformed or truncated input puts the decoder in error for good: every later read fails, and nothing remains.
/// Bytes after the last value are the caller's to reject. A decoder serves one thread at a time.
#pragma once

#include <pb/pb_obj.h>

typedef struct PbIdentifier PbIdentifier;

PB_DECLARE_CLASS(PB_API, PbDecoder, pbDecoder);

PB_API PB_NEW(PbDecoder) pbDecoderCreate(PbBuffer* buffer);

PB_API PB_NEW(PbBuffer) pbDecoderBuffer(PbDecoder* decoder);
PB_API int64_t pbDecoderLength(PbDecoder* decoder);
PB_API int64_t pbDecoderOffset(PbDecoder* decoder);
PB_API int64_t pbDecoderRemaining(PbDecoder* decoder);

PB_API bool pbDecoderError(PbDecoder* decoder);
/// For a reader that rejects a value which decoded.
PB_API void pbDecoderSetError(PbDecoder* decoder);

// Raw bytes.

PB_API bool pbDecoderTryReadByte(PbDecoder* decoder, uint8_t* byte);
PB_API bool pbDecoderTryReadBytes(PbDecoder* decoder, uint8_t* bytes, int64_t count);
/// Appends to the buffer.
PB_API bool pbDecoderTryRead(PbDecoder* decoder, PbBuffer** buffer, int64_t count);
PB_API bool pbDecoderTrySkip(PbDecoder* decoder, int64_t count);

// Values. With a null `result` the value is read and dropped. A failure leaves 0 or null there; an object that was
// there is released.

PB_API bool pbDecoderTryDecodeBool(PbDecoder* decoder, bool* result);
/// Also reads forms that are longer than necessary, and a byte count given as a nested Int after 7F or FF.
PB_API bool pbDecoderTryDecodeInt(PbDecoder* decoder, int64_t* result);
PB_API bool pbDecoderTryDecodeChar(PbDecoder* decoder, PbChar* result);
PB_API bool pbDecoderTryDecodeChars(PbDecoder* decoder, PbChar* result, int64_t count);
PB_API bool pbDecoderTryDecodeString(PbDecoder* decoder, PbString** result);
PB_API bool pbDecoderTryDecodeBuffer(PbDecoder* decoder, PbBuffer** result);
/// A negative count gives an empty vector.
PB_API bool pbDecoderTryDecodeStringVector(PbDecoder* decoder, PbVector** result);
/// A Buffer that is no identifier fails, but does not put the decoder in error.
PB_API bool pbDecoderTryDecodeIdentifier(PbDecoder* decoder, PbIdentifier** result);
PB_API bool pbDecoderTryDecodeStore(PbDecoder* decoder, PbStore** result);

/// An absent value is a success with a null result.
PB_API bool pbDecoderTryDecodeOptionalString(PbDecoder* decoder, PbString** result);
PB_API bool pbDecoderTryDecodeOptionalBuffer(PbDecoder* decoder, PbBuffer** result);
PB_API bool pbDecoderTryDecodeOptionalStringVector(PbDecoder* decoder, PbVector** result);
PB_API bool pbDecoderTryDecodeOptionalIdentifier(PbDecoder* decoder, PbIdentifier** result);
PB_API bool pbDecoderTryDecodeOptionalStore(PbDecoder* decoder, PbStore** result);
