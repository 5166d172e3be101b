#include <pb/pb_json_type.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name typeNames[] = {
    PB_NAME(PB_JSON_TYPE_NULL),   PB_NAME(PB_JSON_TYPE_FALSE),  PB_NAME(PB_JSON_TYPE_TRUE),
    PB_NAME(PB_JSON_TYPE_NUMBER), PB_NAME(PB_JSON_TYPE_STRING), PB_NAME(PB_JSON_TYPE_OBJECT),
    PB_NAME(PB_JSON_TYPE_ARRAY),
};
constinit pb::EnumTable types{typeNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___JsonType, types);

int64_t pbJsonTypeFromString(PbString* text) {
    return types.parse(text);
}

PB_NEW(PbString) pbJsonTypeToString(int64_t type) {
    PB_ASSERT_AS(PB_JSON_TYPE_OK(type), "PB_JSON_TYPE_OK( type )");
    return types.generate(type);
}
