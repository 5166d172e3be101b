#include "json/tokenizer.hpp"

#include <pb/pb_unicode.h>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>

#include "json/syntax.hpp"
#include "unicode/surrogates.hpp"

namespace pb::json {
namespace {

constexpr std::pair<std::u32string_view, Token::Kind> fixedTokens[] = {
    {U",", Token::comma},     {U":", Token::colon},      {U"{", Token::beginObject},
    {U"}", Token::endObject}, {U"[", Token::beginArray}, {U"]", Token::endArray},
    {U"null", Token::null},   {U"false", Token::no},     {U"true", Token::yes},
};

/// For each ASCII character, the fixed token that it begins, as an index into `fixedTokens`; -1 for none.
constexpr auto fixedTokenStarts = [] {
    std::array<int8_t, 0x80> starts{};
    starts.fill(-1);
    for (size_t index = 0; index < std::size(fixedTokens); ++index) {
        starts[fixedTokens[index].first.front()] = static_cast<int8_t>(index);
    }
    return starts;
}();

/// For each kind of token, its spelling when it is a fixed token.
constexpr auto fixedSpellings = [] {
    std::array<std::u32string_view, Token::invalid> spellings{};
    for (const auto& [spelling, kind] : fixedTokens) {
        spellings[kind] = spelling;
    }
    return spellings;
}();

bool isJsonWhiteSpace(PbChar ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

}  // namespace

Tokenizer::Tokenizer(std::u32string_view text, PbJsonOptions* options)
    : rest_(text), flags_(pbJsonOptionsFlags(options)), normalForm_(pbJsonOptionsDecodeUnicodeNormalForm(options)) {}

Token Tokenizer::next() {
    skipWhiteSpace();
    const PbChar* const start = position();
    const PbChar first = atEnd() ? U'\0' : rest_.front();
    if (first == '"') {
        rest_.remove_prefix(1);
        Ref text = readString();
        return {text ? Token::string : Token::invalid, start, std::move(text)};
    }
    if (first < fixedTokenStarts.size() && fixedTokenStarts[first] >= 0) {
        const auto& [spelling, kind] = fixedTokens[fixedTokenStarts[first]];
        if (skip(spelling)) {
            return {kind, start};
        }
    }
    if (const size_t length = pb___JsonSkipNumber(rest_)) {
        return {Token::number, start, sharedString(take(length))};
    }
    fail(atEnd() ? PB_JSON_DECODE_ERROR_CODE_END : PB_JSON_DECODE_ERROR_CODE_TOKEN, start);
    return {Token::invalid, start};
}

bool Tokenizer::skipToken(Token::Kind kind) {
    const std::u32string_view before = rest_;
    skipWhiteSpace();
    if (skip(fixedSpellings[kind])) {
        return true;
    }
    rest_ = before;
    return false;
}

void Tokenizer::skipWhiteSpace() {
    const auto end = flags_ & PB_JSON_FLAG_DECODE_ACCEPT_ANY_WHITESPACE
                         ? std::ranges::find_if_not(rest_, pbUnicodeIsWhiteSpace)
                         : std::ranges::find_if_not(rest_, isJsonWhiteSpace);
    rest_ = {end, rest_.end()};
}

std::nullptr_t Tokenizer::fail(int64_t code, const PbChar* where) {
    if (!failure_) {
        failure_ = {code, where};
    }
    return nullptr;
}

std::u32string_view Tokenizer::take(size_t length) {
    const std::u32string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(taken.size());
    return taken;
}

bool Tokenizer::skip(std::u32string_view expected) {
    const bool found = rest_.starts_with(expected);
    rest_.remove_prefix(found ? expected.size() : 0);
    return found;
}

Ref<PbString> Tokenizer::readString() {
    unescaped_ = take(pb___JsonSkipUnescaped(rest_));
    while (skip(U"\\")) {
        const PbChar* const escape = position();
        const std::optional ch = readEscape();
        if (!ch) {
            return fail(PB_JSON_DECODE_ERROR_CODE_ESCAPE, escape);
        }
        unescaped_ += *ch;
        unescaped_ += take(pb___JsonSkipUnescaped(rest_));
    }
    if (!skip(U"\"")) {
        return fail(PB_JSON_DECODE_ERROR_CODE_TOKEN, position());
    }
    Ref text = sharedString(unescaped_);
    if (flags_ & PB_JSON_FLAG_DECODE_NORMALIZE) {
        pbStringNormalize(text.slot(), normalForm_);
    }
    return text;
}

Ref<PbString> Tokenizer::sharedString(std::u32string_view text) {
    Ref<PbString>& recent = recentStrings_[std::hash<std::u32string_view>()(text) % recentStrings_.size()];
    if (!recent || chars(recent) != text) {
        recent = string(text);
    }
    return recent;
}

std::optional<PbChar> Tokenizer::readEscape() {
    if (!skip(U"u")) {
        const size_t index = escapeLetters.find_first_of(take(1));
        return index != escapeLetters.npos ? std::optional(escapedChars[index]) : std::nullopt;
    }
    const std::optional unit = readCodeUnit();
    if (!unit || !unicode::isHighSurrogate(*unit)) {
        return unit;
    }
    // An escaped pair is one character beyond U+FFFF. Anything else after a high half is read on its own.
    const std::u32string_view afterHigh = rest_;
    if (skip(U"\\u")) {
        if (const std::optional low = readCodeUnit(); low && unicode::isLowSurrogate(*low)) {
            return unicode::joinSurrogates(*unit, *low);
        }
    }
    rest_ = afterHigh;
    return unit;
}

std::optional<PbChar> Tokenizer::readCodeUnit() {
    constexpr size_t digitCount = 4;
    const std::u32string_view digits = take(digitCount);
    PbChar unit = 0;
    for (const PbChar digit : digits) {
        const int64_t value = hexDigitValue(digit);
        if (value < 0) {
            return std::nullopt;
        }
        unit = unit << 4 | static_cast<PbChar>(value);
    }
    return digits.size() == digitCount ? std::optional(unit) : std::nullopt;
}

int64_t Tokenizer::hexDigitValue(PbChar ch) const {
    const bool accepted = flags_ & PB_JSON_FLAG_DECODE_ACCEPT_ANY_HEXDIG || ch <= 'F';
    return accepted ? pbUnicodeHexadecimalDigitValue(ch) : -1;
}

}  // namespace pb::json
