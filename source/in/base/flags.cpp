/*
 * Converts flags to and from text through one table of names, and drops any bit other than
 * IN_FLAG_LOOPBACK_ONLY.
 */
#include <in/in_flags.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {PB_NAME(IN_FLAG_LOOPBACK_ONLY)};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(in___Flags, flagTable);

int64_t inFlagsNormalize(int64_t flags) {
    return flags & IN_FLAG_LOOPBACK_ONLY;
}

PB_DEFINE_NAMES(inFlagsFromString, inFlagsToString, inFlagsNormalize, flagTable);
