/// What the decoder, the encoder and the values know of JSON's grammar.
#pragma once

#include <pb/pb_api.h>

#include <string_view>

/// The length of the longest number with which the text begins, or 0.
size_t pb___JsonSkipNumber(std::u32string_view text);

/// The length of the leading characters that stand for themselves inside a string.
size_t pb___JsonSkipUnescaped(std::u32string_view text);

namespace pb::json {

/// The characters that have a short escape, and the letters that follow the backslash for them.
inline constexpr std::u32string_view escapedChars = U"\"\\/\b\f\n\r\t";
inline constexpr std::u32string_view escapeLetters = U"\"\\/bfnrt";

}  // namespace pb::json
