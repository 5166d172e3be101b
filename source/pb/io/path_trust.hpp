#pragma once

#include <pb/pb_path.h>

namespace pb {

/// Creates the last directory of the path, with the mode 0711, where nothing has its name yet. Its parent is reached
/// only through links that a trusted path may take (pb_path_trust.h), so a link that someone else plants on the way
/// cannot make this process create a directory elsewhere.
bool createDirectoryThroughTrustedLinks(PbPath* path);

/// Whether a user other than root and this process's may add, remove or rename the directory's entries, or it is
/// unknown.
bool othersMayChangeEntries(int directory);

}  // namespace pb
