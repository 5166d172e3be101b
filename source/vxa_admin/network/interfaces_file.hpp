/// The content of a network interfaces file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vxa_admin::interfaces {

/// The arguments of its "source" lines, unexpanded; nothing if it is malformed.
std::optional<std::vector<std::string>> parse(std::string_view content);

}  // namespace vxa_admin::interfaces
