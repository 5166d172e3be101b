#pragma once

#include <pb/cxx/path.hpp>

namespace pb {

/// The system's text for the path of a file; nothing when the path has none or is flagged as a directory.
inline std::optional<std::string> systemFileName(PbPath* path) {
    return pbPathFlags(path) & PB_PATH_FLAG_DIRECTORY ? std::nullopt : systemPath(path);
}

}  // namespace pb
