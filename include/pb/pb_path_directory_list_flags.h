/// What pbPathDirectoryList returns.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_PATH_DIRECTORY_LIST_FLAG_RECURSIVE = 0x1,
    PB_PATH_DIRECTORY_LIST_FLAG_RELATIVE = 0x2,             ///< Paths relative to the listed directory.
    PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_FILES = 0x4,        ///< Leaves out all that is not a directory.
    PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_DIRECTORIES = 0x8,  ///< A recursive listing still descends into them.
    PB_PATH_DIRECTORY_LIST_FLAG_SORT = 0x10,
};

PB_API int64_t pbPathDirectoryListFlagsNormalize(int64_t flags);
PB_API int64_t pbPathDirectoryListFlagsFromString(PbString* pbs);
PB_API PB_NEW(PbString) pbPathDirectoryListFlagsToString(int64_t flags);
