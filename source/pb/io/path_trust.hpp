#pragma once

#include <pb/pb_path.h>
#include <pb/cxx/scope.hpp>

namespace pb {

/// Creates the last directory of the path, with the mode 0711, where nothing has its name yet and its parent is
/// trusted (pb_path_trust.h). Its parent is reached only through links that a trusted path may take, so a link that
/// someone else plants on the way cannot make this process create a directory elsewhere.
bool createDirectoryThroughTrustedLinks(PbPath* path);

/// Whether a user other than root and this process's may add, remove or rename the directory's entries, or it is
/// unknown.
bool othersMayChangeEntries(int directory);

/// A descriptor (O_PATH) of the directory, reached the same way, whoever may write to the directory itself: for a file
/// created there under a name that no one can foresee, with O_EXCL and O_NOFOLLOW.
Descriptor openDirectoryThroughTrustedLinks(PbPath* path);

}  // namespace pb
