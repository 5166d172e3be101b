#include "service/sshd_config_file.hpp"

#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>

#include "base/text.hpp"

namespace vxa_admin::sshd_config {
namespace {

constexpr std::string_view startMarker = "#vornixad - all lines in section below will be overwritten!";
constexpr std::string_view endMarker = "#vornixad - all lines in section above will be overwritten!";

using Lines = std::vector<std::string>;

Ref<VxaAdminSshAddress> addressIn(std::string_view line) {
    return vxaAdminSshAddressFromConfig(pb::string(line));
}

/// Whatever else someone has put into the marked section is kept too.
Lines withoutAddresses(std::string_view content) {
    Lines kept;
    bool inSection = false;
    for (const std::string_view line : linesOf(content)) {
        if (trimmed(line).starts_with(startMarker)) {
            inSection = true;
        } else if (inSection && trimmed(line).starts_with(endMarker)) {
            inSection = false;
        } else if (!addressIn(line)) {
            kept.emplace_back(line);
        } else if (!inSection) {
            kept.push_back("# " + std::string(line));
        }
    }
    return kept;
}

Lines sectionOf(VxaAdminSshConfig* config) {
    Lines section = {std::string(startMarker)};
    for (VxaAdminSshAddress* address : pb::elements<VxaAdminSshAddress>(vxaAdminSshConfigAddresses(config))) {
        if (const Ref line = vxaAdminSshAddressToConfig(address); pbStringLength(line) > 0) {
            section.push_back(pb::utf8(line));
        }
    }
    section.emplace_back(endMarker);
    return section;
}

bool isMatchLine(std::string_view line) {
    line = trimmed(line);
    return lowerCase(line.substr(0, line.find_first_of(" \t="))) == "match";
}

}  // namespace

Ref<VxaAdminSshConfig> parse(std::string_view content) {
    Ref config = vxaAdminSshConfigCreate();
    for (const std::string_view line : linesOf(content)) {
        if (const Ref address = addressIn(line)) {
            vxaAdminSshConfigAddAddress(config.slot(), address);
        }
    }
    return config;
}

std::string withAddresses(std::string_view content, VxaAdminSshConfig* config) {
    const Lines kept = withoutAddresses(content);
    const Lines section = sectionOf(config);
    // A Match block runs to the end of the file, and sshd does not start with an address inside one.
    const auto firstMatch = std::ranges::find_if(kept, isMatchLine);

    Pieces lines(kept.begin(), firstMatch);
    if (!lines.empty() && !lines.back().empty()) {
        lines.emplace_back();
    }
    lines.insert(lines.end(), section.begin(), section.end());
    lines.insert(lines.end(), firstMatch, kept.end());
    return joinLines(lines);
}

}  // namespace vxa_admin::sshd_config
