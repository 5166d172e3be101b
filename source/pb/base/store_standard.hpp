/// The standard text encoding of stores, in UTF-8:
///
///     # A comment
///     list [
///         1
///         "x"
///     ]
///     name "a \" quote, a \\ backslash and a \00000A line feed"
///     opt {
///         a null
///     }
///     port 12100
///
/// The outermost braces of a keyed store are optional. A word runs to the next white space, so "1]" is one word.
#pragma once

#include <pb/pb_store_decode_result.h>

Ref<PbBuffer> pb___StoreEncodeStandard(PbStore* store);
/// `location` may be null.
Ref<PbStoreDecodeResult> pb___StoreDecodeStandard(PbBuffer* buffer, PbLocation* location);
