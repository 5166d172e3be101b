/// The types of JSON values.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_JSON_TYPE_NULL = 0,
    PB_JSON_TYPE_FALSE = 1,
    PB_JSON_TYPE_TRUE = 2,
    PB_JSON_TYPE_NUMBER = 3,
    PB_JSON_TYPE_STRING = 4,
    PB_JSON_TYPE_OBJECT = 5,
    PB_JSON_TYPE_ARRAY = 6,
};
#define PB_JSON_TYPE_OK(type) ((uint64_t)(type) <= PB_JSON_TYPE_ARRAY)

/// The type with that name or number, or -1.
PB_API int64_t pbJsonTypeFromString(PbString* text);
PB_API PB_NEW(PbString) pbJsonTypeToString(int64_t type);
