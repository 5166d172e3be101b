#pragma once

#include <pb/pb_json_value.h>
#include <pb/cxx/object.hpp>

#include <optional>

/// Only the members that belong to the type are set.
struct PbJsonValue : pb::Object<PbJsonValue> {
    int64_t type;
    Ref<PbString> text;  ///< Of a string or a number.
    std::optional<int64_t> integer;
    std::optional<double> real;
    Ref<PbDict> members;
    Ref<PbVector> elements;
    Ref<PbLocation> location;
};

namespace pb::json {

/// A number of a text that is known to match the grammar, as the decoder's tokens do.
Ref<PbJsonValue> number(PbString* text);

/// The value, which must be there and of the type.
template <int64_t type>
PbJsonValue& expect(PbJsonValue* val) {
    constexpr const char* expression = type == PB_JSON_TYPE_NUMBER   ? "val->type == PB_JSON_TYPE_NUMBER"
                                       : type == PB_JSON_TYPE_STRING ? "val->type == PB_JSON_TYPE_STRING"
                                       : type == PB_JSON_TYPE_OBJECT ? "val->type == PB_JSON_TYPE_OBJECT"
                                                                     : "val->type == PB_JSON_TYPE_ARRAY";
    PB_ASSERT(val);
    PB_ASSERT_AS(val->type == type, expression);
    return *val;
}

}  // namespace pb::json
