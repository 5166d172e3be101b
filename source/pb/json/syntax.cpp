/*
 * Scans text for the pieces of JSON's grammar that are shared: how far a number reaches, and how
 * far a string goes without an escape. The validators for numbers, strings and member names build
 * on such checks.
 */
#include "json/syntax.hpp"

#include <pb/pb_json_value.h>
#include <pb/cxx/string.hpp>

#include <algorithm>

// Takes the longest valid prefix: -0.5e+3x gives 7, while 1. and 1e+ both give 1, as a fraction or
// an exponent counts only with a digit. 0 means no number at all, as for a lone minus.
size_t pb___JsonSkipNumber(std::u32string_view text) {
    // Reads past the end yield a null character, which matches no test below, so no step has to
    // check the length.
    const auto at = [&](size_t index) { return index < text.size() ? text[index] : U'\0'; };
    const auto isDigit = [&](size_t index) { return at(index) >= '0' && at(index) <= '9'; };
    const auto endOfDigits = [&](size_t index) {
        while (isDigit(index)) {
            ++index;
        }
        return index;
    };

    const size_t whole = at(0) == '-' ? 1 : 0;
    if (!isDigit(whole)) {
        return 0;
    }
    // A leading zero stands alone, so 01 gives 1 and is refused by pbJsonValidateNumber.
    size_t end = at(whole) == '0' ? whole + 1 : endOfDigits(whole);
    if (at(end) == '.' && isDigit(end + 1)) {
        end = endOfDigits(end + 1);
    }
    if (at(end) == 'e' || at(end) == 'E') {
        const size_t exponent = at(end + 1) == '+' || at(end + 1) == '-' ? end + 2 : end + 1;
        if (isDigit(exponent)) {
            end = endOfDigits(exponent);
        }
    }
    return end;
}

size_t pb___JsonSkipUnescaped(std::u32string_view text) {
    const auto needsEscape = [](PbChar ch) { return ch < 0x20 || ch == '"' || ch == '\\'; };
    return static_cast<size_t>(std::ranges::find_if(text, needsEscape) - text.begin());
}

bool pbJsonValidateNumber(PbString* text) {
    const std::u32string_view chars = pb::chars(text);
    // An empty text must be excluded, since its skipped length of 0 would equal its size.
    return !chars.empty() && pb___JsonSkipNumber(chars) == chars.size();
}

bool pbJsonValidateString(PbString* text) {
    return pbCharsAllOk(pbStringBacking(text), pbStringLength(text));
}

bool pbJsonValidateMemberName(PbString* text) {
    return pbJsonValidateString(text);
}
