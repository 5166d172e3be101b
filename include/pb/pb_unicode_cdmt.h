/// Character decomposition mapping types, and their names.
#pragma once

#include <pb/pb_obj.h>

/// The types after PB_UNICODE_CDMT_CANONICAL are the compatibility mappings, which only NFKC and NFKD apply.
enum {
    PB_UNICODE_CDMT_NONE = 0,
    PB_UNICODE_CDMT_CANONICAL = 1,
    PB_UNICODE_CDMT_FONT = 2,
    PB_UNICODE_CDMT_NOBREAK = 3,
    PB_UNICODE_CDMT_INITIAL = 4,
    PB_UNICODE_CDMT_MEDIAL = 5,
    PB_UNICODE_CDMT_FINAL = 6,
    PB_UNICODE_CDMT_ISOLATED = 7,
    PB_UNICODE_CDMT_CIRCLE = 8,
    PB_UNICODE_CDMT_SUPER = 9,
    PB_UNICODE_CDMT_SUB = 10,
    PB_UNICODE_CDMT_VERTICAL = 11,
    PB_UNICODE_CDMT_WIDE = 12,
    PB_UNICODE_CDMT_NARROW = 13,
    PB_UNICODE_CDMT_SMALL = 14,
    PB_UNICODE_CDMT_SQUARE = 15,
    PB_UNICODE_CDMT_FRACTION = 16,
    PB_UNICODE_CDMT_COMPAT = 17,
};
#define PB_UNICODE_CDMT_OK(cdmt) ((uint64_t)(cdmt) <= PB_UNICODE_CDMT_COMPAT)

/// The formatting tag of a compatibility mapping, as in "<noBreak>"; null for the other two types.
PB_API PB_NEW(PbString) pbUnicodeCdmtTag(int64_t cdmt);
PB_API PB_NEW(PbString) pbUnicodeCdmtDescription(int64_t cdmt);
/// The name of the constant.
PB_API PB_NEW(PbString) pbUnicodeCdmtSymName(int64_t cdmt);

/// The type with this tag, angle brackets included, or -1.
PB_API int64_t pbUnicodeCdmtFromTag(PbString* tag);
PB_API int64_t pbUnicodeCdmtFromTagCaseFold(PbString* tag);
