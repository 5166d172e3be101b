/// The two older encodings of stores. Both keep only addresses, texts and nesting: an array comes back as a keyed
/// store with its positions as addresses, and every value as a plain text.
#pragma once

#include <pb/pb_decoder.h>
#include <pb/pb_encoder.h>

typedef struct PbLineSink PbLineSink;
typedef struct PbLineSource PbLineSource;

// Binary, the form of stores in IPC payloads: the number of entries, then for each its address, an optional text and
// an optional sub-store, in the value encoding of pb_encoder.h. At most 100 levels can be read.

PB_API void pbStoreLegacyBinaryEncodeToEncoder(PbStore* store, PbEncoder* encoder);
PB_API PB_NEW(PbBuffer) pbStoreLegacyBinaryEncodeToBuffer(PbStore* store);
/// Null, with the decoder in error, when the input is malformed.
PB_API PB_NEW(PbStore) pbStoreLegacyBinaryTryDecodeFromDecoder(PbDecoder* decoder);
/// Null unless the buffer holds exactly one store.
PB_API PB_NEW(PbStore) pbStoreLegacyBinaryTryDecodeFromBuffer(PbBuffer* buffer);

// Text: a line "b.c=x" for each value, and "b.d." for each empty sub-store. Reading skips the lines it cannot use,
// and fails on stores nested deeper than 100 levels, which it would otherwise have to cut, or on a stream that fails.

PB_API PB_NEW(PbVector) pbStoreLegacyTextEncodeToStringVector(PbStore* store);
/// Null when the lines nest stores deeper than 100 levels.
PB_API PB_NEW(PbStore) pbStoreLegacyTextDecodeFromStringVector(PbVector* lines);
/// Flushes the sink.
PB_API bool pbStoreLegacyTextTryEncodeToLineSink(PbStore* store, PbLineSink* sink);
PB_API PB_NEW(PbStore) pbStoreLegacyTextTryDecodeFromLineSource(PbLineSource* source);
PB_API PB_NEW(PbBuffer) pbStoreLegacyTextTryEncodeToBuffer(PbStore* store, int64_t charset, int64_t charsetFlags,
                                                           int64_t nlfFlags);
PB_API PB_NEW(PbStore) pbStoreLegacyTextTryDecodeFromBuffer(PbBuffer* buffer, int64_t charset, int64_t charsetFlags,
                                                            int64_t nlfFlags);
