/*
 * Parses the standard text encoding into a store by recursive descent. The buffer is first
 * converted from UTF-8, then a Reader walks the text with a single position: next() cuts tokens,
 * and readMembers, readItems and readEntry build keyed stores, arrays and single entries from
 * them, calling each other for nested stores. Errors travel as null results, while the first one
 * is kept in error_ and becomes the decode result. Stores and values also get the location of
 * their first token.
 */
#include "base/store_standard.hpp"

#include <pb/pb_charset.h>
#include <pb/pb_parser_location_map.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <set>

#include "base/store.hpp"

namespace {

using Text = std::u32string_view;

constexpr size_t escapeDigits = 6;

struct Token {
    /// A comment is a newline.
    enum Kind { end, newline, word, string, malformed, openStore, closeStore, openArray, closeArray } kind;
    // Index into the text of the token's first character, used for error locations and for
    // rewinding.
    size_t start;
    Ref<PbString> text = nullptr;  ///< Of a word or a string.
};

// The order decides the type: integer first, then real, then the three fixed words, and anything
// else becomes plain text. So 12100 is tried as an integer before it could count as a real, and an
// unquoted word such as abc needs no quotes to be a string.
Ref<pb::StoreValue> parseWord(PbString* word) {
    const Text text = pb::chars(word);
    if (const std::optional integer = pb::parseInt(text, 10)) {
        return pb___StoreValueCreateInt(*integer);
    }
    if (const std::optional real = pb::parseReal(text, 10)) {
        // The word goes along with the number, so the spelling in the document is available to the
        // value.
        return pb___StoreValueCreateRealFromText(word, *real);
    }
    if (text == U"true" || text == U"false") {
        return pb___StoreValueCreateBool(text == U"true");
    }
    return text == U"null" ? pb___StoreValueCreateNull() : pb___StoreValueCreate(word);
}

/// The character of the six hexadecimal digits with which the text begins.
std::optional<PbChar> leadingCodePoint(Text text) {
    // The largest Unicode code point is 10FFFF, so a six-digit escape can only begin with 0 or 1.
    if (text.size() < escapeDigits || (text[0] != U'0' && text[0] != U'1')) {
        return std::nullopt;
    }
    PbChar code = 0;
    for (const PbChar ch : text.substr(0, escapeDigits)) {
        const int64_t digit = pbUnicodeHexadecimalDigitValue(ch);
        if (digit < 0) {
            return std::nullopt;
        }
        // For 00000A the first five digits leave 0 and the last gives 0 * 16 + 10 = 10, the line
        // feed. Six digits starting with at most 1 stay below 200000 hexadecimal, so this cannot
        // overflow.
        code = code * 16 + static_cast<PbChar>(digit);
    }
    return PB_CHAR_OK(code) ? std::optional(code) : std::nullopt;
}

/// Every `read` function gives null once it has met an error.
class Reader {
public:
    Reader(Text text, PbLocation* base)
        : text_(text), locations_(pbParserLocationMapCreate(base, PB_NLF_FLAGS_ALL, text.data(), std::ssize(text))) {}

    Ref<PbStoreDecodeResult> decode() {
        const Ref store = readDocument();
        return store ? pbStoreDecodeResultCreateSuccess(store, nullptr) : pbStoreDecodeResultCreateError(error_);
    }

private:
    Ref<PbStore> readDocument() {
        const Token first = nextAfterNewlines();
        // An empty text, or one of only white space and comments, is an empty keyed store.
        if (first.kind == Token::end) {
            return pbStoreCreate();
        }
        if (first.kind != Token::openStore && first.kind != Token::openArray) {
            // Without an opening bracket the document is the inside of a keyed store, closed by
            // the end of the text. The position goes back because readMembers reads its first
            // address itself; otherwise `port 12100` would lose `port`.
            position_ = first.start;
            return located(readMembers(Token::end, PB___STORE_MAX_DEPTH), first);
        }
        const Ref store = readNested(first, PB___STORE_MAX_DEPTH);
        if (!store) {
            return nullptr;
        }
        const Token last = nextAfterNewlines();
        // Only blank lines and comments may follow the closing bracket: `{ } x` fails at x.
        return last.kind == Token::end ? store : fail(PB_STORE_DECODE_ERROR_CODE_TRAILING, last.start);
    }

    Ref<PbStore> readNested(const Token& opening, int budget) {
        // The budget falls by one per nested store and so bounds the recursion, whatever the
        // input.
        if (budget == 0) {
            return fail(PB_STORE_DECODE_ERROR_CODE_DEPTH, position_);
        }
        return located(opening.kind == Token::openStore ? readMembers(Token::closeStore, budget) : readItems(budget),
                       opening);
    }

    // Each round reads an address, its entry on the same line, and then a line break or the
    // closing token. `a 1 b 2` therefore fails at b, while `{ a 1 }` may close on the same line.
    // Quoted addresses are not accepted, since only a word continues the loop.
    Ref<PbStore> readMembers(Token::Kind closing, int budget) {
        pb::DictBuilder members;
        std::set<Text> addresses;
        Token token = nextAfterNewlines();
        while (token.kind == Token::word) {
            if (!pbStoreAddressOk(token.text)) {
                return fail(PB_STORE_DECODE_ERROR_CODE_ADDRESS, token.start);
            }
            // position_ still stands at the end of the address here, so this must run before
            // next() reads the entry. The set holds views into text_, which stays in place while
            // reading, so no address is copied.
            if (!addresses.insert(text_.substr(token.start, position_ - token.start)).second) {
                return fail(PB_STORE_DECODE_ERROR_CODE_DUPLICATE, token.start);
            }
            const Ref entry = readEntry(next(), budget);
            if (!entry) {
                return nullptr;
            }
            members.set(token.text.obj(), entry);
            token = next();
            if (token.kind != Token::newline) {
                break;
            }
            token = nextAfterNewlines();
        }
        return token.kind == closing ? pb___StoreCreateKeyed(members.build()) : reject(token, token.start);
    }

    Ref<PbStore> readItems(int budget) {
        Ref items = pbStoreCreateArray();
        // Items need only white space between them, not line breaks. If the text ends too early,
        // the end token goes to readEntry, which rejects it, so the loop always finishes.
        for (Token token = nextAfterNewlines(); token.kind != Token::closeArray; token = nextAfterNewlines()) {
            const Ref item = readEntry(token, budget);
            if (!item) {
                return nullptr;
            }
            pb___StoreAppendEntry(items.slot(), item);
        }
        return items;
    }

    /// The value or sub-store that begins with the token just read.
    Ref<PbObj> readEntry(const Token& token, int budget) {
        switch (token.kind) {
        case Token::word:
        case Token::string: {
            // Quoting keeps text as text: the word 1 goes through parseWord and becomes an
            // integer, "1" in quotes does not.
            Ref value = token.kind == Token::word ? parseWord(token.text) : pb___StoreValueCreate(token.text);
            pb___StoreValueSetLocation(value.slot(), locationAt(token.start));
            return value.obj();
        }
        case Token::openStore:
        case Token::openArray:
            return readNested(token, budget - 1).obj();
        case Token::newline:
            // Comes only from readMembers, as readItems skips line breaks first: the value must
            // stand on the line of its address.
            return fail(PB_STORE_DECODE_ERROR_CODE_NLF, position_);
        default:
            return reject(token, position_);
        }
    }

    Token nextAfterNewlines() {
        Token token = next();
        while (token.kind == Token::newline) {
            token = next();
        }
        return token;
    }

    Token next() {
        // Line breaks are white space too but must stop the skipping, since they separate members.
        skipUntil([](PbChar ch) { return !pbUnicodeIsWhiteSpace(ch) || pbUnicodeIsNlf(ch); });
        const size_t start = position_;
        if (start == text_.size()) {
            return {Token::end, start};
        }
        switch (text_[position_++]) {
        case U'{':
            return {Token::openStore, start};
        case U'}':
            return {Token::closeStore, start};
        case U'[':
            return {Token::openArray, start};
        case U']':
            return {Token::closeArray, start};
        case U'"': {
            const Ref string = readString();
            // readString has already recorded the error, so the malformed token only has to make
            // its reader stop.
            return {string ? Token::string : Token::malformed, start, string};
        }
        case U'#':
            skipUntil(pbUnicodeIsNlf);
            // Takes the line break along with the comment; the minimum covers a comment that ends
            // the text without one. A # inside a word does not get here, so a#b is one word.
            position_ = std::min(position_ + 1, text_.size());
            return {Token::newline, start};
        default:
            if (pbUnicodeIsNlf(text_[start])) {
                return {Token::newline, start};
            }
            skipUntil(pbUnicodeIsWhiteSpace);
            return {Token::word, start, pb::string(text_.substr(start, position_ - start))};
        }
    }

    /// From just after the opening quote.
    Ref<PbString> readString() {
        std::u32string chars;
        // A raw control character ends the loop as the end of the text does, so a string cannot
        // span lines; a line feed has to be written as \00000A.
        while (position_ < text_.size() && !pbUnicodeIsOtherControl(text_[position_])) {
            const PbChar ch = text_[position_++];
            const Text rest = text_.substr(position_);
            if (ch == U'"') {
                return pb::string(chars);
            }
            if (ch != U'\\') {
                chars += ch;
            } else if (rest.starts_with(U'"') || rest.starts_with(U'\\')) {
                // Tested before the digits, as the escaped quote must be consumed here and not end
                // the string in the next round.
                chars += text_[position_++];
            } else if (const std::optional escaped = leadingCodePoint(rest)) {
                chars += *escaped;
                position_ += escapeDigits;
            } else {
                return fail(PB_STORE_DECODE_ERROR_CODE_ESCAPE, position_);
            }
        }
        return fail(PB_STORE_DECODE_ERROR_CODE_TOKEN, position_);
    }

    void skipUntil(bool (*stop)(PbChar)) {
        while (position_ < text_.size() && !stop(text_[position_])) {
            ++position_;
        }
    }

    Ref<PbLocation> locationAt(size_t position) const {
        return pbParserLocationMapLookupIndex(locations_, static_cast<int64_t>(position));
    }

    Ref<PbStore> located(Ref<PbStore> store, const Token& first) const {
        if (store) {
            pbStoreSetLocation(store.slot(), locationAt(first.start));
        }
        return store;
    }

    std::nullptr_t reject(const Token& token, size_t position) {
        return fail(token.kind == Token::end ? PB_STORE_DECODE_ERROR_CODE_END : PB_STORE_DECODE_ERROR_CODE_UNEXPECTED,
                    position);
    }

    /// The first error stands, so a malformed string is reported as such wherever its token is rejected.
    std::nullptr_t fail(int64_t code, size_t position) {
        if (!error_) {
            error_ = pbStoreDecodeErrorCreate(code, locationAt(position));
        }
        return nullptr;
    }

    Text text_;
    size_t position_ = 0;
    Ref<PbParserLocationMap> locations_;
    Ref<PbStoreDecodeError> error_;
};

}  // namespace

Ref<PbStoreDecodeResult> pb___StoreDecodeStandard(PbBuffer* buffer, PbLocation* location) {
    // Conversion stops at the first invalid character instead of replacing it. `text` must outlive
    // the Reader, which holds only a view of it.
    const Ref text = pbCharsetTryConvertBufferToStringWithFlags(PB_CHARSET_UTF_8, buffer,
                                                                PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER);
    if (!text) {
        // There is no text yet in which to find a position, hence the null location.
        return pbStoreDecodeResultCreateError(
            Ref(pbStoreDecodeErrorCreate(PB_STORE_DECODE_ERROR_CODE_CHARSET, nullptr)));
    }
    return Reader(pb::chars(text), location).decode();
}
