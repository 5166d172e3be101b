/// Canonical combining class values: what `pbUnicodeCccv` returns, and their names.
#pragma once

#include <pb/pb_obj.h>

/// The classes that have a name. A character of class 0 is a starter.
enum {
    PB_UNICODE_CCCV_SPACING = 0,
    PB_UNICODE_CCCV_OVERLAYS = 1,
    PB_UNICODE_CCCV_NUKTAS = 7,
    PB_UNICODE_CCCV_HIRAGANA = 8,
    PB_UNICODE_CCCV_VIRAMAS = 9,
    PB_UNICODE_CCCV_FIXED_POS_START = 10,
    PB_UNICODE_CCCV_FIXED_POS_END = 199,
    PB_UNICODE_CCCV_BELOW_LEFT_ATTACHED = 200,
    PB_UNICODE_CCCV_BELOW_ATTACHED = 202,
    PB_UNICODE_CCCV_BELOW_RIGHT_ATTACHED = 204,
    PB_UNICODE_CCCV_LEFT_ATTACHED = 208,
    PB_UNICODE_CCCV_RIGHT_ATTACHED = 210,
    PB_UNICODE_CCCV_ABOVE_LEFT_ATTACHED = 212,
    PB_UNICODE_CCCV_ABOVE_ATTACHED = 214,
    PB_UNICODE_CCCV_ABOVE_RIGHT_ATTACHED = 216,
    PB_UNICODE_CCCV_BELOW_LEFT = 218,
    PB_UNICODE_CCCV_BELOW = 220,
    PB_UNICODE_CCCV_BELOW_RIGHT = 222,
    PB_UNICODE_CCCV_LEFT = 224,
    PB_UNICODE_CCCV_RIGHT = 226,
    PB_UNICODE_CCCV_ABOVE_LEFT = 228,
    PB_UNICODE_CCCV_ABOVE = 230,
    PB_UNICODE_CCCV_ABOVE_RIGHT = 232,
    PB_UNICODE_CCCV_DOUBLE_BELOW = 233,
    PB_UNICODE_CCCV_DOUBLE_ABOVE = 234,
    PB_UNICODE_CCCV_BELOW_IOTA = 240,
};
#define PB_UNICODE_CCCV_OK(cccv) ((uint64_t)(cccv) <= 255)

/// As in "Above left"; a class without a name is described by its number.
PB_API PB_NEW(PbString) pbUnicodeCccvDescription(int64_t cccv);
/// The name of the constant, or null for a class that has none.
PB_API PB_NEW(PbString) pbUnicodeCccvSymName(int64_t cccv);
