/// Taking apart the bytes of a system file or a command's output, in whatever encoding extends ASCII. The results
/// are views of the argument.
#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vxa_admin {

using Pieces = std::vector<std::string_view>;

/// Without their ends, which are LF, CR or CRLF.
Pieces linesOf(std::string_view text);
/// Each with an LF.
std::string joinLines(std::span<const std::string_view> lines);

/// What stands between runs of white space.
Pieces wordsOf(std::string_view text);
/// What stands between the separators, be it empty.
Pieces fieldsOf(std::string_view text, char separator);

std::string_view trimmed(std::string_view text);
/// Without the square brackets, if there are any, in which an IPv6 address stands before a port.
std::string_view withoutBrackets(std::string_view host);

/// Removes the prefix if the text begins with it.
bool skipPrefix(std::string_view& text, std::string_view prefix);
/// Removes the text up to and including the first separator, and gives what stood before that.
std::optional<std::string_view> takeUntil(std::string_view& text, char separator);

std::string lowerCase(std::string_view text);

/// The decimal number with which the trimmed text begins, if it fits the type.
template <class Integer>
std::optional<Integer> leadingNumber(std::string_view text) {
    text = trimmed(text);
    Integer value{};
    const bool found = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    return found ? std::optional(value) : std::nullopt;
}

/// Whether a shell reads the name as one plain word, and a program not as an option: ASCII letters, digits and the
/// given punctuation, with no "-" in front.
bool isPlainName(std::string_view name, std::string_view punctuation);

}  // namespace vxa_admin
