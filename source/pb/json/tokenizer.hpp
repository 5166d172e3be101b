#pragma once

#include <pb/pb_json_decode_error.h>
#include <pb/pb_json_options.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pb::json {

struct Token {
    enum Kind { beginArray, beginObject, endArray, endObject, colon, comma, null, no, yes, number, string, invalid };

    Kind kind;
    const PbChar* start;
    Ref<PbString> text;  ///< Of a number or a string.
};

struct Failure {
    int64_t code;
    const PbChar* where;
};

/// Cuts a text into tokens, and keeps the first failure: its own, or that of the parser on top of it.
class Tokenizer {
public:
    Tokenizer(std::u32string_view text, PbJsonOptions* options);

    /// An invalid token comes with a failure.
    Token next();

    /// Takes a bracket, a colon or a comma when it comes next. Otherwise it leaves the white space in front too.
    bool skipToken(Token::Kind kind);
    void skipWhiteSpace();
    bool atEnd() const { return rest_.empty(); }
    const PbChar* position() const { return rest_.data(); }

    /// Returns null, for the caller to pass on.
    std::nullptr_t fail(int64_t code, const PbChar* where);
    const std::optional<Failure>& failure() const { return failure_; }

private:
    std::u32string_view take(size_t length);
    bool skip(std::u32string_view expected);
    Ref<PbString> readString();
    Ref<PbString> sharedString(std::u32string_view text);
    std::optional<PbChar> readEscape();
    /// The four digits of a \u escape.
    std::optional<PbChar> readCodeUnit();
    int64_t hexDigitValue(PbChar ch) const;

    std::u32string_view rest_;
    int64_t flags_;
    int64_t normalForm_;
    std::u32string unescaped_;  ///< The string being read; a member, so that its memory serves again.
    std::array<Ref<PbString>, 256> recentStrings_;  ///< By hash. Names and numbers repeat, and a string is large.
    std::optional<Failure> failure_;
};

}  // namespace pb::json
