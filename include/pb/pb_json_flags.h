/// The switches of the JSON decoder and encoder.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB___JSON_FLAG_DECODE_LOCATIONS = 0x1,  ///< Values and errors get locations. This flag has no text form.
    PB_JSON_FLAG_DECODE_NORMALIZE = 0x2,    ///< Strings and names are brought into the options' normal form.
    PB_JSON_FLAG_DECODE_ACCEPT_ANY_WHITESPACE = 0x4,
    PB_JSON_FLAG_DECODE_ACCEPT_ANY_HEXDIG = 0x8,  ///< Without it, an escape takes only 0 to 9 and A to F.
    PB_JSON_FLAG_ENCODE_SINGLE_LINE = 0x10,
    PB_JSON_FLAG_ENCODE_PACKED = 0x20,  ///< No spaces either. Needs PB_JSON_FLAG_ENCODE_SINGLE_LINE.
};

/// Drops unknown flags and those whose prerequisite is missing.
PB_API int64_t pbJsonFlagsNormalize(int64_t flags);
PB_API int64_t pbJsonFlagsFromString(PbString* text);
PB_API PB_NEW(PbString) pbJsonFlagsToString(int64_t flags);
