#include <in/in_map_static_map_result.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name resultNames[] = {
    PB_NAME(IN_MAP_STATIC_MAP_RESULT_MAPPED),     PB_NAME(IN_MAP_STATIC_MAP_RESULT_ERROR_HOST),
    PB_NAME(IN_MAP_STATIC_MAP_RESULT_ERROR_DNS),  PB_NAME(IN_MAP_STATIC_MAP_RESULT_ERROR_IN_ADDRESS_VERSION),
    PB_NAME(IN_MAP_STATIC_MAP_RESULT_ERROR_PORT),
};
constinit pb::EnumTable results{resultNames};

}  // namespace

PB_DEFINE_COMPONENT(in___MapStaticMapResult, results);

PB_DEFINE_CHECKED_NAMES(
    inMapStaticMapResultFromString,
    inMapStaticMapResultToString,
    results,
    IN_MAP_STATIC_MAP_RESULT_OK,
    "IN_MAP_STATIC_MAP_RESULT_OK( mr )");
