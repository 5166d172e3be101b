#include <pb/pb_store_legacy.h>

#include <pb/pb_buffer_byte_sink.h>
#include <pb/pb_buffer_byte_source.h>
#include <pb/pb_charset.h>
#include <pb/pb_nlf_line_sink.h>
#include <pb/pb_nlf_line_source.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "base/store.hpp"
#include "deprecated/store_text.hpp"

namespace {

using Text = std::u32string_view;

constexpr size_t escapeDigits = 6;

void appendAddress(std::u32string& line, Text address) {
    for (const PbChar ch : address) {
        if (ch == U'.') {
            line += U'\\';
        }
        line += ch;
    }
}

/// U+2028 and U+2029 are no control characters, but a reader ends the line at them all the same. A surrogate is
/// escaped too, as UTF-8 cannot hold one.
void appendValue(std::u32string& line, Text value) {
    for (const PbChar ch : value) {
        if (ch == U'%') {
            line += U"%%";
        } else if (pbUnicodeIsOtherControl(ch) || pbUnicodeIsNlf(ch) || pbUnicodeIsOtherSurrogate(ch)) {
            line += pb::chars(pb::format("%%%06!16i", int64_t{ch}));
        } else {
            line += ch;
        }
    }
}

void appendLines(Ref<PbVector>& lines, PbStore* store, Text prefix) {
    for (const auto& [address, value, subStore] : pb::entries(store)) {
        std::u32string line(prefix);
        appendAddress(line, pb::chars(address));
        line += value ? U'=' : U'.';
        if (value) {
            appendValue(line, pb::chars(value));
        }
        if (subStore && pbStoreLength(subStore) > 0) {
            appendLines(lines, subStore, line);
        } else {
            pbVectorAppendString(lines.slot(), pb::string(line));
        }
    }
}

/// The character of the "%00000a" with which the text begins.
std::optional<PbChar> leadingEscape(Text text) {
    if (!text.starts_with(U'%') || text.size() <= escapeDigits) {
        return std::nullopt;
    }
    const int64_t code = pb::parseInt(text.substr(1, escapeDigits), 16).value_or(-1);
    return code >= 0 && code <= PB_CHAR_MAX ? std::optional(static_cast<PbChar>(code)) : std::nullopt;
}

Ref<PbString> unescapeValue(Text text) {
    std::u32string value;
    while (!text.empty()) {
        if (const std::optional ch = leadingEscape(text)) {
            value += *ch;
            text.remove_prefix(1 + escapeDigits);
        } else {
            value += text[0];
            text.remove_prefix(text.starts_with(U"%%") ? 2 : 1);
        }
    }
    return pb::string(value);
}

/// Takes the first address off a line, which then begins with its "." or "=". Null when there is no valid one.
Ref<PbString> takeAddress(Text& line) {
    std::u32string chars;
    for (; !line.empty() && line[0] != U'.' && line[0] != U'='; line.remove_prefix(1)) {
        line.remove_prefix(line.starts_with(U"\\.") ? 1 : 0);
        chars += line[0];
    }
    Ref address = pb::string(chars);
    pbStringTrim(address.slot());
    return !line.empty() && pbStoreAddressOk(address) ? address : nullptr;
}

/// Whether the reading takes the whole line: an address path with a value, or with a "." at its end for an empty
/// store. It skips a line without an address, and stops early in others, such as "x.y {".
bool readsWhole(Text line) {
    while (takeAddress(line)) {
        if (line[0] == U'=' || line.size() == 1) {
            return true;
        }
        line.remove_prefix(1);
    }
    return false;
}

/// Null when the lines hold a store deeper than stores may nest, which a reading that cut it would misstate.
Ref<PbStore> decodeLines(const std::vector<Text>& lines, int depth) {
    if (depth == PB___STORE_MAX_DEPTH) {
        return nullptr;
    }
    pb::DictBuilder entries;
    std::map<std::u32string, std::vector<Text>> subStoreLines;
    for (Text line : lines) {
        const Ref address = takeAddress(line);
        if (!address) {
            continue;
        }
        if (line[0] == U'=') {
            entries.set(address.obj(), pb___StoreValueCreate(unescapeValue(line.substr(1))).obj());
        } else {
            subStoreLines[std::u32string(pb::chars(address))].push_back(line.substr(1));
        }
    }
    // Set last, so that a sub-store replaces a value of the same address.
    for (const auto& [address, group] : subStoreLines) {
        const Ref subStore = decodeLines(group, depth + 1);
        if (!subStore) {
            return nullptr;
        }
        entries.set(pb::string(address).obj(), subStore.obj());
    }
    return pb___StoreCreateKeyed(entries.build());
}

bool isBlank(Text line) {
    return std::ranges::all_of(line, [](PbChar ch) { return pbUnicodeIsWhiteSpace(ch); });
}

/// Whether each line that is not blank reads whole, and one at least.
bool readsWholeThroughout(const std::vector<Text>& lines) {
    bool any = false;
    for (Text line : lines) {
        if (isBlank(line)) {
            continue;
        }
        if (!readsWhole(line)) {
            return false;
        }
        any = true;
    }
    return any;
}

std::vector<Text> textsOf(PbVector* lines) {
    std::vector<Text> texts;
    for (PbString* line : pb::elements<PbString>(lines)) {
        texts.push_back(pb::chars(line));
    }
    return texts;
}

Ref<PbLineSource> lineSourceOf(PbBuffer* buffer, int64_t charset, int64_t charsetFlags, int64_t nlfFlags) {
    const Ref bytes = pbBufferByteSourceByteSource(Ref(pbBufferByteSourceCreate(buffer)));
    const Ref chars = pbCharsetCreateCharSource(bytes, charset, charsetFlags);
    return pbNlfLineSourceLineSource(Ref(pbNlfLineSourceCreate(chars, nlfFlags)));
}

}  // namespace

PB_NEW(PbVector) pbStoreLegacyTextEncodeToStringVector(PbStore* store) {
    PB_ASSERT(store);
    Ref lines = pbVectorCreate();
    appendLines(lines, store, U"");
    return lines;
}

PB_NEW(PbStore) pbStoreLegacyTextDecodeFromStringVector(PbVector* lines) {
    return decodeLines(textsOf(lines), 0);
}

bool pbStoreLegacyTextTryEncodeToLineSink(PbStore* store, PbLineSink* sink) {
    pbLineSinkWriteLines(sink, Ref(pbStoreLegacyTextEncodeToStringVector(store)));
    return pbLineSinkFlush(sink);
}

PB_NEW(PbStore) pbStoreLegacyTextTryDecodeFromLineSource(PbLineSource* source) {
    const Ref lines = pbLineSourceReadLines(source, -1);
    return pbLineSourceError(source) ? nullptr : pbStoreLegacyTextDecodeFromStringVector(lines);
}

PB_NEW(PbBuffer) pbStoreLegacyTextTryEncodeToBuffer(PbStore* store, int64_t charset, int64_t charsetFlags,
                                                    int64_t nlfFlags) {
    const Ref bytes = pbBufferByteSinkCreate();
    const Ref chars = pbCharsetCreateCharSink(Ref(pbBufferByteSinkByteSink(bytes)), charset, charsetFlags);
    const Ref lines = pbNlfLineSinkLineSink(Ref(pbNlfLineSinkCreate(chars, nlfFlags)));
    return pbStoreLegacyTextTryEncodeToLineSink(store, lines) ? pbBufferByteSinkBuffer(bytes) : nullptr;
}

PB_NEW(PbStore) pbStoreLegacyTextTryDecodeFromBuffer(PbBuffer* buffer, int64_t charset, int64_t charsetFlags,
                                                     int64_t nlfFlags) {
    return pbStoreLegacyTextTryDecodeFromLineSource(lineSourceOf(buffer, charset, charsetFlags, nlfFlags));
}

std::optional<Ref<PbStore>> pb___StoreLegacyTextTryDecodeWhole(PbBuffer* buffer) {
    const Ref source = lineSourceOf(buffer, PB_CHARSET_UTF_8, 0, PB_NLF_FLAGS_ALL);
    const Ref lines = pbLineSourceReadLines(source, -1);
    const std::vector texts = textsOf(lines);
    if (pbLineSourceError(source) || !readsWholeThroughout(texts)) {
        return std::nullopt;
    }
    return decodeLines(texts, 0);
}
