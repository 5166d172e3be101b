#pragma once

#include <pb/pb_string.h>

#include <optional>

namespace pb {

inline Ref<PbString> trimmed(Ref<PbString> text) {
    pbStringTrim(text.slot());
    return text;
}

/// The integer that the whole text spells. The base -1 lets a prefix choose.
inline std::optional<int64_t> wholeInteger(PbString* text, int64_t base) {
    int64_t value = 0;
    int64_t consumed = 0;
    const bool whole = pbStringScanInt(text, 0, -1, base, &value, &consumed) && consumed == pbStringLength(text);
    return whole ? std::optional(value) : std::nullopt;
}

}  // namespace pb
