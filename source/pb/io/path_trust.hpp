#pragma once

#include <pb/pb_path.h>

namespace pb {

/// Creates the last directory of the path, with the mode 0711, where nothing has its name yet. Its parent is reached
/// only through links that a trusted path may take (pb_path_trust.h), so a link that someone else plants on the way
/// cannot make this process create a directory elsewhere.
bool createDirectoryThroughTrustedLinks(PbPath* path);

}  // namespace pb
