/*
 * Gives the directory listing flags their names for conversion to and from strings, and clears
 * unknown bits.
 */
#include <pb/pb_path_directory_list_flags.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_PATH_DIRECTORY_LIST_FLAG_RECURSIVE),     PB_NAME(PB_PATH_DIRECTORY_LIST_FLAG_RELATIVE),
    PB_NAME(PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_FILES), PB_NAME(PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_DIRECTORIES),
    PB_NAME(PB_PATH_DIRECTORY_LIST_FLAG_SORT),
};
constinit pb::FlagTable flagTable{flagNames};

// Relies on SORT being the highest flag. If it were 16, the mask would be (16 << 1) - 1 = 31; a
// higher flag added later would be cleared.
constexpr int64_t knownFlags = (PB_PATH_DIRECTORY_LIST_FLAG_SORT << 1) - 1;

}  // namespace

PB_DEFINE_COMPONENT(pb___PathDirectoryListFlags, flagTable);

int64_t pbPathDirectoryListFlagsNormalize(int64_t flags) {
    return flags & knownFlags;
}

PB_DEFINE_NAMES(
    pbPathDirectoryListFlagsFromString,
    pbPathDirectoryListFlagsToString,
    pbPathDirectoryListFlagsNormalize,
    flagTable);
