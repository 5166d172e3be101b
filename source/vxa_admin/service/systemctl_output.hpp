/// What systemctl prints.
#pragma once

#include <optional>
#include <string_view>

namespace vxa_admin::systemctl {

/// The state column of "list-unit-files", such as "enabled"; nothing if the unit is not listed.
std::optional<std::string_view> unitFileState(std::string_view output, std::string_view unit);

struct Status {
    bool running = false;
    std::optional<int> mainPid;
};

/// From the head of "status". The log lines below it are the service's own words, and count for nothing.
Status parseStatus(std::string_view output);

}  // namespace vxa_admin::systemctl
