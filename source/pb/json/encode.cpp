/*
 * Encodes a tree of JSON values as a string, and on request as bytes in the charset of the
 * options. The entry points all lead to pbJsonEncodeToStringWithOptions, which turns the options
 * into a Spacing and lets a Writer walk the tree and append to one string. The layout lives wholly
 * in the Spacing, so the Writer has no separate paths for packed, single-line and indented text.
 */
#include <pb/pb_json_encode.h>

#include <pb/pb_charset.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>

#include "json/syntax.hpp"
#include "json/value.hpp"

namespace {

/// The optional white space of a text.
struct Spacing {
    std::u32string lineBreak;  ///< In front of each member, element and closing bracket.
    std::u32string indent;
    std::u32string afterColon;
    std::u32string atEnd;
};

/// The length of the leading characters that go out unchanged. A surrogate is escaped too, as UTF-8 cannot hold one.
size_t plainLength(std::u32string_view text) {
    const std::u32string_view unescaped = text.substr(0, pb___JsonSkipUnescaped(text));
    return static_cast<size_t>(std::ranges::find_if(unescaped, pbUnicodeIsOtherSurrogate) - unescaped.begin());
}

Spacing spacingOf(PbJsonOptions* opt) {
    const int64_t flags = pbJsonOptionsFlags(opt);
    // Packed is tested first because pbJsonFlagsNormalize keeps it only together with the
    // single-line flag. In the other order it would never take effect.
    if (flags & PB_JSON_FLAG_ENCODE_PACKED) {
        return {};
    }
    if (flags & PB_JSON_FLAG_ENCODE_SINGLE_LINE) {
        // With a blank as the line break and no indent, an object comes out as { "a": 1 } on one
        // line.
        return {.lineBreak = U" ", .afterColon = U" "};
    }
    const std::u32string newline(pb::chars(Ref(pbNlfFlagsNlfString(pbJsonOptionsEncodeNlfFlags(opt)))));
    const std::u32string indent(pb::chars(Ref(pbJsonOptionsEncodeIndent(opt))));
    return {.lineBreak = newline, .indent = indent, .afterColon = U" ", .atEnd = newline};
}

class Writer {
public:
    explicit Writer(Spacing spacing) : spacing_(std::move(spacing)) {}

    // The final line break belongs to the document and not to a value, so it is added once,
    // outside the recursion. It is empty for packed and single-line text.
    Ref<PbString> writeDocument(const PbJsonValue& value) {
        writeValue(value);
        out_ += spacing_.atEnd;
        return pb::string(out_);
    }

private:
    void writeValue(const PbJsonValue& value) {
        switch (value.type) {
        case PB_JSON_TYPE_NULL:
            out_ += U"null";
            break;
        case PB_JSON_TYPE_FALSE:
            out_ += U"false";
            break;
        case PB_JSON_TYPE_TRUE:
            out_ += U"true";
            break;
        case PB_JSON_TYPE_NUMBER:
            // The number goes out as the text it was created with, so no digits are lost by
            // formatting it again.
            out_ += pb::chars(value.text);
            break;
        case PB_JSON_TYPE_STRING:
            writeString(pb::chars(value.text));
            break;
        case PB_JSON_TYPE_OBJECT:
            writeList('{', pb::entries<PbString, PbJsonValue>(value.members), '}');
            break;
        default:
            writeList('[', pb::elements<PbJsonValue>(value.elements), ']');
        }
    }

    void writeList(PbChar open, const auto& items, PbChar close) {
        out_ += open;
        bool empty = true;
        // The depth is raised for the items and lowered before the closing bracket, which so lines
        // up with the line of the opening one. An empty list has no line break at all and gives []
        // or {} in every layout.
        ++depth_;
        for (const auto item : items) {
            if (!std::exchange(empty, false)) {
                out_ += U',';
            }
            breakLine();
            writeItem(item);
        }
        --depth_;
        if (!empty) {
            breakLine();
        }
        out_ += close;
    }

    void writeItem(PbJsonValue* element) { writeValue(*element); }

    void writeItem(std::pair<PbString*, PbJsonValue*> member) {
        writeString(pb::chars(member.first));
        out_ += U':';
        out_ += spacing_.afterColon;
        writeValue(*member.second);
    }

    void breakLine() {
        out_ += spacing_.lineBreak;
        for (int64_t level = 0; level < depth_; ++level) {
            out_ += spacing_.indent;
        }
    }

    void writeString(std::u32string_view text) {
        out_ += U'"';
        // Each round copies the plain run and escapes the one character that ended it. For a, line
        // feed, b the first run has length 1, then two characters are removed; the next run covers
        // all that is left, which ends the loop, and b is copied below.
        for (size_t plain = 0; (plain = plainLength(text)) < text.size(); text.remove_prefix(plain + 1)) {
            out_ += text.substr(0, plain);
            writeEscape(text[plain]);
        }
        out_ += text;
        out_ += U'"';
    }

    void writeEscape(PbChar ch) {
        out_ += U'\\';
        // The two strings run in parallel: a line feed is at index 5 of the first, and index 5 of
        // the second is n. The slash is listed too but never gets here, as plainLength does not
        // stop at it. What remains are other control characters and surrogates, for which four
        // hexadecimal digits suffice.
        if (const size_t index = pb::json::escapedChars.find(ch); index != std::u32string_view::npos) {
            out_ += pb::json::escapeLetters[index];
        } else {
            out_ += pb::chars(pb::format("u%^04!16i", int64_t{ch}));
        }
    }

    Spacing spacing_;
    int64_t depth_ = 0;
    std::u32string out_;
};

// pbJsonOptionsCreate hands out the shared defaults. The setter unshares them through the slot
// before it writes, so the flags stay local to this object.
Ref<PbJsonOptions> optionsWith(int64_t flags) {
    Ref opt = pbJsonOptionsCreate();
    pbJsonOptionsSetFlags(opt.slot(), flags);
    return opt;
}

}  // namespace

PB_NEW(PbBuffer) pbJsonEncode(PbJsonValue* val) {
    return pbJsonEncodeWithFlags(val, 0);
}

PB_NEW(PbBuffer) pbJsonEncodeWithFlags(PbJsonValue* val, int64_t flags) {
    Ref bytes = pbJsonTryEncodeWithOptions(val, optionsWith(flags));
    // Only the flags differ from the defaults here, so the charset is UTF-8, and surrogates have
    // been escaped. A failed conversion is thus taken for a broken assumption and aborts; callers
    // with their own charset use pbJsonTryEncodeWithOptions.
    PB_ASSERT(bytes);
    return bytes;
}

// Null if the conversion fails, for instance because the chosen charset cannot hold a character of
// the text.
PB_NEW(PbBuffer) pbJsonTryEncodeWithOptions(PbJsonValue* val, PbJsonOptions* opt) {
    const Ref text = pbJsonEncodeToStringWithOptions(val, opt);
    return pbCharsetTryConvertStringToBufferWithFlags(pbJsonOptionsEncodeCharset(opt), text,
                                                      pbJsonOptionsEncodeCharsetFlags(opt));
}

PB_NEW(PbString) pbJsonEncodeToString(PbJsonValue* val) {
    return pbJsonEncodeToStringWithFlags(val, 0);
}

PB_NEW(PbString) pbJsonEncodeToStringWithFlags(PbJsonValue* val, int64_t flags) {
    return pbJsonEncodeToStringWithOptions(val, optionsWith(flags));
}

PB_NEW(PbString) pbJsonEncodeToStringWithOptions(PbJsonValue* val, PbJsonOptions* opt) {
    // `opt` needs no check of its own, as spacingOf first calls pbJsonOptionsFlags, which asserts
    // it.
    PB_ASSERT(val);
    return Writer(spacingOf(opt)).writeDocument(*val);
}
