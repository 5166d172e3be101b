/// Where a path starts, and whether it names a directory.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_PATH_FLAG_DIRECTORY = 0x1,       ///< Written with a trailing separator.
    PB_PATH_FLAG_CWD = 0x2,             ///< Written with a leading ".".
    PB_PATH_FLAG_FSROOT = 0x4,          ///< Starts at the root of the file system, or of the volume.
    PB_PATH_FLAG_WINDOWS_VOLUME = 0x8,  ///< Starts with a drive letter.
    PB_PATH_FLAG_WINDOWS_UNC = 0x10,    ///< Starts with a server.
};

/// Settles competing starts: a server excludes all others, and the root excludes the current directory.
PB_API int64_t pbPathFlagsNormalize(int64_t flags);
PB_API int64_t pbPathFlagsFromString(PbString* pbs);
PB_API PB_NEW(PbString) pbPathFlagsToString(int64_t flags);
