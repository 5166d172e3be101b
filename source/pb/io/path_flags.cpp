/*
 * Names the path flags for conversion to and from strings, and settles which of them may stand
 * together.
 */
#include <pb/pb_path_flags.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_PATH_FLAG_DIRECTORY),      PB_NAME(PB_PATH_FLAG_CWD),         PB_NAME(PB_PATH_FLAG_FSROOT),
    PB_NAME(PB_PATH_FLAG_WINDOWS_VOLUME), PB_NAME(PB_PATH_FLAG_WINDOWS_UNC),
};
constinit pb::FlagTable flagTable{flagNames};

// WINDOWS_UNC must stay the highest flag, or the mask cuts off those above it.
constexpr int64_t knownFlags = (PB_PATH_FLAG_WINDOWS_UNC << 1) - 1;

}  // namespace

PB_DEFINE_COMPONENT(pb___PathFlags, flagTable);

int64_t pbPathFlagsNormalize(int64_t flags) {
    // A server path is absolute by itself, so root, working directory and drive are dropped.
    if (flags & PB_PATH_FLAG_WINDOWS_UNC) {
        return flags & (PB_PATH_FLAG_WINDOWS_UNC | PB_PATH_FLAG_DIRECTORY);
    }
    if (flags & PB_PATH_FLAG_FSROOT) {
        // The root wins: FSROOT with CWD becomes FSROOT alone.
        flags &= ~PB_PATH_FLAG_CWD;
    }
    return flags & knownFlags;
}

PB_DEFINE_NAMES(pbPathFlagsFromString, pbPathFlagsToString, pbPathFlagsNormalize, flagTable);
