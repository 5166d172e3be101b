/// Directories. A failure is false or null, whatever its cause. The path need not be flagged as a directory.
#pragma once

#include <pb/pb_path.h>
#include <pb/pb_path_directory_list_flags.h>

PB_API bool pbPathDirectoryExists(PbPath* path);
/// Creates one directory with the mode 0711. Its parent must exist, and it must not.
PB_API bool pbPathDirectoryCreate(PbPath* path);
PB_API bool pbPathDirectoryRename(PbPath* path, PbPath* newPath);
/// Deletes an empty directory.
PB_API bool pbPathDirectoryDelete(PbPath* path);
/// Deletes a directory and all below it, up to the first failure. No symbolic link is followed: one inside is deleted,
/// and one at the path itself is refused.
PB_API bool pbPathDirectoryDeleteRecursively(PbPath* path);

/// The entries as paths, those of directories flagged as such; a symbolic link counts as a file. Unless sorted they
/// come in the file system's order, each directory before its contents. Unreadable subdirectories appear empty.
PB_API PB_NEW(PbVector) pbPathDirectoryList(PbPath* path, int64_t flags);
