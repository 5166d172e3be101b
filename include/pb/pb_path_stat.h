/// The status of files and file systems.
#pragma once

#include <pb/pb_path.h>
#include <pb/pb_stat.h>
#include <pb/pb_stat_filesystem.h>

/// Null when there is no such entry, or when the path is flagged as a directory and the entry is none.
/// Only a regular file has a size.
PB_API PB_NEW(PbStat) pbPathStat(PbPath* path);

/// The file system that holds the path, or null. The available size includes what is reserved for root.
PB_API PB_NEW(PbStatFilesystem) pbPathStatFilesystem(PbPath* path);
