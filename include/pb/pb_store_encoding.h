/// Stores as bytes: an optional header frame (pb_header.h), then the body in one of four encodings.
#pragma once

#include <pb/pb_store_decode_result.h>

enum {
    PB_STORE_ENCODING_STANDARD = 0,
    PB_STORE_ENCODING_JSON = 1,
    PB_STORE_ENCODING_LEGACY_TEXT = 2,
    PB_STORE_ENCODING_LEGACY_BINARY = 3,
    PB_STORE_ENCODING_HEADERLESS_STANDARD = 4,
    PB_STORE_ENCODING_HEADERLESS_JSON = 5,
    PB_STORE_ENCODING_HEADERLESS_LEGACY_TEXT = 6,
    PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY = 7,
};
#define PB_STORE_ENCODING_OK(encoding) \
    ((encoding) >= PB_STORE_ENCODING_STANDARD && (encoding) <= PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY)

/// The encoding with that name or number, or -1.
PB_API int64_t pbStoreEncodingFromString(PbString* text);
PB_API PB_NEW(PbString) pbStoreEncodingToString(int64_t encoding);
PB_API bool pbStoreEncodingIsHeaderless(int64_t encoding);
PB_API int64_t pbStoreEncodingToHeaderless(int64_t encoding);

/// Writes in the encoding that the header names, the standard text if it names none.
PB_API PB_NEW(PbBuffer) pbStoreEncode(PbStore* store, PbStoreHeader* storeHeader);
/// The encoding must be a headerless one.
PB_API PB_NEW(PbBuffer) pbStoreEncodeHeaderless(PbStore* store, int64_t encoding);

/// Reads a store with or without a header. `location`, which may be null, is that of the first byte.
///
/// Unless a header names the encoding, the first of standard text, JSON, legacy binary and legacy text that reads the
/// body is taken, but an array in standard text is JSON if JSON reads it too, and legacy text, which skips every line
/// it cannot use, counts only if it read one whole. A body that none reads is an error where the standard or the JSON
/// reader, whichever came further, failed.
PB_API PB_NEW(PbStoreDecodeResult) pbStoreDecode(PbBuffer* buffer, PbLocation* location);
/// The encoding must be a headerless one.
PB_API PB_NEW(PbStoreDecodeResult) pbStoreDecodeHeaderless(PbBuffer* buffer, PbLocation* location, int64_t encoding);
/// The store that `pbStoreDecode` reads, or null. `storeHeader`, unless null, receives the header or null.
PB_API PB_NEW(PbStore) pbStoreTryDecode(PbBuffer* buffer, PbLocation* location, PbStoreHeader** storeHeader);
