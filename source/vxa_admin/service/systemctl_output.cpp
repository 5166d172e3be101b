#include "service/systemctl_output.hpp"

#include "base/text.hpp"

namespace vxa_admin::systemctl {

std::optional<std::string_view> unitFileState(std::string_view output, std::string_view unit) {
    for (const std::string_view line : linesOf(output)) {
        const Pieces columns = wordsOf(line);
        if (columns.size() >= 2 && columns[0] == unit) {
            return columns[1];
        }
    }
    return std::nullopt;
}

Status parseStatus(std::string_view output) {
    const std::string lower = lowerCase(output);
    Status status;
    bool stateSeen = false;
    for (std::string_view line : linesOf(lower)) {
        line = trimmed(line);
        if (!stateSeen) {
            stateSeen = skipPrefix(line, "active:");
            status.running = stateSeen && trimmed(line).starts_with("active (running)");
        } else if (skipPrefix(line, "main pid:")) {
            status.mainPid = leadingNumber<int>(line);
            break;
        } else if (line.empty()) {
            break;
        }
    }
    return status;
}

}  // namespace vxa_admin::systemctl
