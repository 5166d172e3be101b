/// Reading a text that holds one number or truth value, and nothing else but white space. The syntax is that of the
/// decoders in pb_format.h; the base -1 is taken from a prefix such as "0x".
#pragma once

#include <pb/pb_format.h>

#include <optional>
#include <string_view>

namespace pb {
namespace detail {

template <class T, auto decodeFunc, class Option>
std::optional<T> parseWhole(std::u32string_view text, Option option) {
    T value;
    int64_t consumed;
    const bool whole =
        decodeFunc(text.data(), std::ssize(text), option, &value, &consumed) && consumed == std::ssize(text);
    return whole ? std::optional(value) : std::nullopt;
}

}  // namespace detail

inline std::optional<int64_t> parseInt(std::u32string_view text, int64_t base) {
    return detail::parseWhole<int64_t, pbFormatTryDecodeIntChars>(text, base);
}

inline std::optional<double> parseReal(std::u32string_view text, int64_t base) {
    return detail::parseWhole<double, pbFormatTryDecodeRealChars>(text, base);
}

inline std::optional<bool> parseBool(std::u32string_view text, bool allowNumbers) {
    return detail::parseWhole<bool, pbFormatTryDecodeBoolChars>(text, allowNumbers);
}

}  // namespace pb
