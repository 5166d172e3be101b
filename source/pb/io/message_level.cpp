/*
 * Builds one constant-initialised table of the message levels and their names, which the component
 * definition and the two string conversions share.
 */
#include <pb/pb_message_level.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name levelNames[] = {
    PB_NAME(PB_MESSAGE_LEVEL_DECORATIVE),
    PB_NAME(PB_MESSAGE_LEVEL_NORMAL),
    PB_NAME(PB_MESSAGE_LEVEL_WARNING),
    PB_NAME(PB_MESSAGE_LEVEL_ERROR),
};
constinit pb::EnumTable levels{levelNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___MessageLevel, levels);

PB_DEFINE_CHECKED_NAMES(
    pbMessageLevelFromString,
    pbMessageLevelToString,
    levels,
    PB_MESSAGE_LEVEL_OK,
    "PB_MESSAGE_LEVEL_OK( lvl )");
