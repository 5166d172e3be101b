/// Taking apart the texts of addresses and networks.
#pragma once

#include <pb/cxx/parse.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace in {

/// At most `maxParts` parts; the last one keeps the rest.
inline std::vector<std::u32string_view> split(std::u32string_view text, PbChar separator, size_t maxParts) {
    std::vector<std::u32string_view> parts;
    for (size_t at; parts.size() + 1 < maxParts && (at = text.find(separator)) != text.npos;
         text.remove_prefix(at + 1)) {
        parts.push_back(text.substr(0, at));
    }
    parts.push_back(text);
    return parts;
}

/// A number in the range that takes up the whole text, with white space around it or not.
inline std::optional<int64_t> scanNumber(std::u32string_view text, int64_t base, int64_t min, int64_t max) {
    const std::optional value = pb::parseInt(text, base);
    return value >= min && value <= max ? value : std::nullopt;
}

}  // namespace in
