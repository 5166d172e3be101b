#include "base/text.hpp"

#include <algorithm>

namespace vxa_admin {
namespace {

constexpr std::string_view whiteSpace = " \t\n\v\f\r";

/// Removes the text before the first of the characters, or all of it, and gives that.
std::string_view takeBeforeAnyOf(std::string_view& text, std::string_view characters) {
    const std::string_view taken = text.substr(0, text.find_first_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

// Not those of <cctype>, which follow the host's locale.

char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLetterOrDigit(char c) {
    return (toLower(c) >= 'a' && toLower(c) <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

Pieces linesOf(std::string_view text) {
    Pieces lines;
    while (!text.empty()) {
        lines.push_back(takeBeforeAnyOf(text, "\r\n"));
        skipPrefix(text, "\r");
        skipPrefix(text, "\n");
    }
    return lines;
}

std::string joinLines(std::span<const std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line).push_back('\n');
    }
    return text;
}

Pieces wordsOf(std::string_view text) {
    Pieces words;
    while (!(text = trimmed(text)).empty()) {
        words.push_back(takeBeforeAnyOf(text, whiteSpace));
    }
    return words;
}

Pieces fieldsOf(std::string_view text, char separator) {
    Pieces fields;
    while (const std::optional field = takeUntil(text, separator)) {
        fields.push_back(*field);
    }
    fields.push_back(text);
    return fields;
}

std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

std::string_view withoutBrackets(std::string_view host) {
    return host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
}

bool skipPrefix(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

std::optional<std::string_view> takeUntil(std::string_view& text, char separator) {
    const size_t position = text.find(separator);
    if (position == text.npos) {
        return std::nullopt;
    }
    const std::string_view taken = text.substr(0, position);
    text.remove_prefix(position + 1);
    return taken;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), toLower);
    return lower;
}

bool isPlainName(std::string_view name, std::string_view punctuation) {
    const auto isPlain = [=](char c) { return isLetterOrDigit(c) || punctuation.find(c) != punctuation.npos; };
    return !name.empty() && !name.starts_with('-') && std::ranges::all_of(name, isPlain);
}

}  // namespace vxa_admin
