/// Between paths and the texts that system calls take.
#pragma once

#include <pb/pb_path.h>
#include <pb/cxx/string.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pb {

/// The path that a Unix text names, or null when it is not a valid one.
inline Ref<PbPath> path(std::string_view utf8) {
    return pbPathPlatformTryDecode(string(utf8));
}

/// Nothing when the path has no Unix form.
inline std::optional<std::string> systemPath(PbPath* path) {
    const Ref text = pbPathPlatformTryEncode(path);
    return text ? systemText(text) : std::nullopt;
}

}  // namespace pb
