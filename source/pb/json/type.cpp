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

PB_DEFINE_CHECKED_NAMES(pbJsonTypeFromString, pbJsonTypeToString, types, PB_JSON_TYPE_OK, "PB_JSON_TYPE_OK( type )");
