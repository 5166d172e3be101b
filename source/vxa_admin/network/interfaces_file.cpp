#include "network/interfaces_file.hpp"

#include <algorithm>

#include "base/text.hpp"

namespace vxa_admin::interfaces {
namespace {

constexpr std::string_view stanzaKeywords[] = {"auto ", "allow-", "mapping ", "iface "};
constexpr std::string_view sourceKeyword = "source ";

/// A line that ends in a backslash goes on in the next.
std::vector<std::string> logicalLinesOf(std::string_view content) {
    std::vector<std::string> lines(1);
    for (const std::string_view line : linesOf(content)) {
        lines.back() += line;
        if (line.ends_with('\\')) {
            lines.back().pop_back();
        } else {
            lines.emplace_back();
        }
    }
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> parse(std::string_view content) {
    std::vector<std::string> sources;
    bool inStanza = false;
    for (const std::string& logicalLine : logicalLinesOf(content)) {
        const std::string_view line = trimmed(logicalLine);
        const std::string lower = lowerCase(line);
        const auto beginsWith = [&](std::string_view keyword) { return lower.starts_with(keyword); };

        if (beginsWith(sourceKeyword)) {
            sources.emplace_back(line.substr(sourceKeyword.size()));
        } else if (std::ranges::any_of(stanzaKeywords, beginsWith)) {
            inStanza = true;
        } else if (!inStanza && !line.empty() && !beginsWith("#")) {
            return std::nullopt;
        }
    }
    return sources;
}

}  // namespace vxa_admin::interfaces
