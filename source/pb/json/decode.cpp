/*
 * Decodes JSON text into a tree of values, or into an error with a code and perhaps a location.
 * The four entry points narrow down to one: buffers are first converted to a string by the charset
 * of the options, and missing options are replaced by the defaults. A Parser then pulls tokens
 * from its tokenizer and descends one call level per nesting level. Failures are recorded in the
 * tokenizer, while the parse functions merely return null or false to unwind, and parseDocument
 * turns the record into the result.
 */
#include <pb/pb_json_decode.h>

#include <pb/pb_charset.h>
#include <pb/pb_parser_location_map.h>
#include <pb/cxx/string.hpp>

#include <map>

#include "json/tokenizer.hpp"
#include "json/value.hpp"

using pb::json::Token;

namespace {

Ref<PbJsonDecodeResult> errorResult(int64_t code, PbLocation* location) {
    return pbJsonDecodeResultCreateError(Ref(pbJsonDecodeErrorCreate(code, location)));
}

/// A recursive descent. `depth` is the number of levels that are still allowed, and null is a failure.
class Parser {
public:
    // Without the flag for locations no map is built, and then neither values nor parse errors get
    // a location. The tokenizer and the map both work on the characters of `text` in place, so the
    // caller must keep the string alive while parsing.
    Parser(std::u32string_view text, PbJsonOptions* options, PbLocation* baseLocation) : tokens_(text, options) {
        if (pbJsonOptionsFlags(options) & PB___JSON_FLAG_DECODE_LOCATIONS) {
            locations_ = pbParserLocationMapCreate(baseLocation, pbJsonOptionsDecodeNlfFlags(options), text.data(),
                                                   std::ssize(text));
        }
    }

    Ref<PbJsonDecodeResult> parseDocument(int64_t depth) {
        const Ref value = parseValue(tokens_.next(), depth);
        tokens_.skipWhiteSpace();
        if (!tokens_.atEnd()) {
            tokens_.fail(PB_JSON_DECODE_ERROR_CODE_TRAILING, tokens_.position());
        }
        // Checked only after the test for trailing content, so that a failed value and a good
        // value with something behind it both end here. Only a parse without any failure may hand
        // its value on.
        if (const auto& failure = tokens_.failure()) {
            return errorResult(failure->code, locate(failure->where));
        }
        return pbJsonDecodeResultCreateSuccess(value);
    }

private:
    // A value is located at the start of its first token, so an array is placed at its opening
    // bracket.
    Ref<PbJsonValue> parseValue(const Token& first, int64_t depth) {
        Ref value = parseContent(first, depth);
        if (value && locations_) {
            pbJsonValueSetLocation(value.slot(), locate(first.start));
        }
        return value;
    }

    /// An element or a member's value. With no level left it fails where its white space begins, before its token.
    Ref<PbJsonValue> parseNested(int64_t depth) {
        if (depth == 0) {
            return tokens_.fail(PB_JSON_DECODE_ERROR_CODE_DEPTH, tokens_.position());
        }
        return parseValue(tokens_.next(), depth);
    }

    Ref<PbJsonValue> parseContent(const Token& first, int64_t depth) {
        switch (first.kind) {
        case Token::null:
            return pbJsonValueCreateNull();
        case Token::no:
            return pbJsonValueCreateFalse();
        case Token::yes:
            return pbJsonValueCreateTrue();
        case Token::number:
            return pb::json::number(first.text);
        case Token::string:
            return pbJsonValueCreateString(first.text);
        case Token::beginArray:
            // Each container uses up a level, and parseNested refuses content when none is left.
            // With a limit of 2, [1] and [[]] are accepted, but [[1]] fails: the outer array
            // passes on 1, the inner one 0. An empty container never asks for a nested value.
            return parseArray(depth - 1);
        case Token::beginObject:
            return parseObject(depth - 1);
        default:
            return unexpected(first);
        }
    }

    /// Calls `parseItem` for each item up to the closing bracket.
    bool parseList(Token::Kind close, auto parseItem) {
        if (tokens_.skipToken(close)) {
            return true;
        }
        // The closing bracket is looked for before the first item only. After a comma another item
        // must follow, so [1,] fails, as the bracket is then taken for the start of an element.
        do {
            if (!parseItem()) {
                return false;
            }
        } while (tokens_.skipToken(Token::comma));
        return expect(tokens_.next(), close);
    }

    Ref<PbJsonValue> parseArray(int64_t depth) {
        Ref array = pbJsonValueCreateArray();
        const bool complete = parseList(Token::endArray, [&] {
            const Ref element = parseNested(depth);
            if (element) {
                pbJsonValueArrayAppend(array.slot(), element);
            }
            return element != nullptr;
        });
        return complete ? std::move(array) : nullptr;
    }

    /// The members by name. They are sorted here, as an object takes quadratic time for names in any other order.
    using Members = std::map<std::u32string_view, std::pair<Ref<PbString>, Ref<PbJsonValue>>>;

    // The object is built only once the whole list has been read. The map yields names in
    // ascending order of their code points, so {"b":1,"a":2} sets a first, and the order of the
    // source is not kept.
    Ref<PbJsonValue> parseObject(int64_t depth) {
        Members members;
        if (!parseList(Token::endObject, [&] { return parseMember(members, depth); })) {
            return nullptr;
        }
        Ref object = pbJsonValueCreateObject();
        for (const auto& [key, member] : members) {
            pbJsonValueObjectSetMember(object.slot(), member.first, member.second);
        }
        return object;
    }

    bool parseMember(Members& members, int64_t depth) {
        const Token name = tokens_.next();
        if (!expect(name, Token::string) || !expect(tokens_.next(), Token::colon)) {
            return false;
        }
        Ref value = parseNested(depth);
        // The key is a view into the characters of the name, and the entry stores the name itself
        // beside the value so that the view stays valid. try_emplace leaves the first entry in
        // place for a duplicate. As the value has been parsed by then, the reported position lies
        // behind the second value, not at the repeated name.
        if (value && !members.try_emplace(pb::chars(name.text), name.text, std::move(value)).second) {
            tokens_.fail(PB_JSON_DECODE_ERROR_CODE_DUPLICATE, tokens_.position());
        }
        return !tokens_.failure();
    }

    bool expect(const Token& token, Token::Kind kind) {
        if (token.kind != kind) {
            unexpected(token);
        }
        return token.kind == kind;
    }

    // Returns null so that a caller can record the failure and give up in a single statement.
    std::nullptr_t unexpected(const Token& token) {
        return tokens_.fail(PB_JSON_DECODE_ERROR_CODE_UNEXPECTED, token.start);
    }

    Ref<PbLocation> locate(const PbChar* where) const {
        return locations_ ? pbParserLocationMapLookup(locations_, where) : nullptr;
    }

    pb::json::Tokenizer tokens_;
    Ref<PbParserLocationMap> locations_;
};

}  // namespace

PB_NEW(PbJsonDecodeResult) pbJsonDecode(PbBuffer* buf, PbLocation* baseLocation) {
    return pbJsonDecodeWithOptions(buf, Ref(pbJsonOptionsCreate()), baseLocation);
}

PB_NEW(PbJsonDecodeResult) pbJsonDecodeWithOptions(PbBuffer* buf, PbJsonOptions* options, PbLocation* baseLocation) {
    PB_ASSERT(buf);
    PB_ASSERT(options);
    const Ref text = pbCharsetTryConvertBufferToStringWithFlags(pbJsonOptionsDecodeCharset(options), buf,
                                                                pbJsonOptionsDecodeCharsetFlags(options));
    // There is no text yet in which to look up a position, so the error carries the base location
    // itself, whether or not locations were asked for.
    if (!text) {
        return errorResult(PB_JSON_DECODE_ERROR_CODE_CHARSET, baseLocation);
    }
    return pbJsonDecodeStringWithOptions(text, options, baseLocation);
}

PB_NEW(PbJsonDecodeResult) pbJsonDecodeString(PbString* text, PbLocation* baseLocation) {
    return pbJsonDecodeStringWithOptions(text, Ref(pbJsonOptionsCreate()), baseLocation);
}

PB_NEW(PbJsonDecodeResult) pbJsonDecodeStringWithOptions(PbString* text, PbJsonOptions* options,
                                                         PbLocation* baseLocation) {
    PB_ASSERT(text);
    PB_ASSERT(options);
    // The parser is a temporary that lasts until the end of this statement, while the caller holds
    // `text`, which it reads.
    return Parser(pb::chars(text), options, baseLocation).parseDocument(pbJsonOptionsDecodeMaxDepth(options));
}
