/// Reading JSON (RFC 8259). Any value may stand at the top.
///
/// The decoder differs from most in three ways: a name that occurs twice in an object is an error, the digits of an
/// escape must be in upper case unless a flag allows more, and an escaped surrogate pair stays two characters.
/// The base location is that of the first character, and may be null.
#pragma once

#include <pb/pb_json_decode_result.h>
#include <pb/pb_json_options.h>

PB_API PB_NEW(PbJsonDecodeResult) pbJsonDecode(PbBuffer* buf, PbLocation* baseLocation);
PB_API PB_NEW(PbJsonDecodeResult) pbJsonDecodeWithOptions(PbBuffer* buf, PbJsonOptions* options,
                                                          PbLocation* baseLocation);
PB_API PB_NEW(PbJsonDecodeResult) pbJsonDecodeString(PbString* text, PbLocation* baseLocation);
PB_API PB_NEW(PbJsonDecodeResult) pbJsonDecodeStringWithOptions(PbString* text, PbJsonOptions* options,
                                                                PbLocation* baseLocation);
