/// The format language and its encoders, which append to a string that only the caller holds.
#pragma once

#include <pb/pb_string.h>

#include <string_view>

namespace pb {

Ref<PbString> formatArgList(std::u32string_view format, va_list args);

/// The letters of the prefixes "0b", "0o", "0d" and "0x".
struct BaseMnemonic {
    int64_t base;
    char lower;
    char upper;
};
inline constexpr BaseMnemonic baseMnemonics[] = {{2, 'b', 'B'}, {8, 'o', 'O'}, {10, 'd', 'D'}, {16, 'x', 'X'}};

/// How a value is laid out.
struct Layout {
    int64_t minWidth = 0;
    int64_t flags = 0;
    int64_t base = 10;
};

void encodeChars(PbString& out, std::u32string_view chars, const Layout& layout);
void encodeBool(PbString& out, bool value, const Layout& layout);
void encodeInt(PbString& out, int64_t value, const Layout& layout);
void encodeReal(PbString& out, double value, int64_t precision, const Layout& layout);

/// A finite number with six fractional digits, rounded to the nearest, as stores and JSON numbers hold it: the encoder
/// of reals truncates, and would write 1.91 as "1.909999", since the double nearest to it lies just below.
Ref<PbString> roundedRealText(double value);

}  // namespace pb
