/// Between strings and the standard library's text.
#pragma once

#include <pb/pb_chars.h>
#include <pb/pb_string.h>

#include <optional>
#include <string>
#include <string_view>

namespace pb {

inline Ref<PbString> string(std::string_view utf8) {
    return pbStringCreateFromUtf8(utf8.data(), std::ssize(utf8));
}

inline Ref<PbString> string(std::u32string_view chars) {
    return pbStringCreateFromCharsCopy(chars.data(), std::ssize(chars));
}

/// A view of the characters, valid until the string is changed or freed.
inline std::u32string_view chars(PbString* string) {
    return {pbStringBacking(string), static_cast<size_t>(pbStringLength(string))};
}

inline std::string utf8(PbString* string) {
    const std::u32string_view text = chars(string);
    std::string bytes(static_cast<size_t>(pbCharsConvertToUtf8(nullptr, 0, text.data(), std::ssize(text), false)),
                      '\0');
    pbCharsConvertToUtf8(bytes.data(), std::ssize(bytes), text.data(), std::ssize(text), false);
    return bytes;
}

/// The text for a call of the operating system; nothing if it holds U+0000, where the system would cut it short.
inline std::optional<std::string> systemText(PbString* string) {
    if (pbStringFindChar(string, 0, U'\0') >= 0) {
        return std::nullopt;
    }
    return utf8(string);
}

}  // namespace pb
