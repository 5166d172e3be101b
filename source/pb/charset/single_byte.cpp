/*
 * Converts between characters and charsets of one byte per character by means of a code page.
 * Reading maps each byte by itself. Writing passes the text through normalisation and encodes what
 * is readable there, so characters may wait in the sink until it is flushed.
 */
#include <pb/pb_unicode_normal_form.h>

#include "charset/code_page.hpp"
#include "charset/decoding.hpp"
#include "charset/encoding.hpp"
#include "unicode/normalization.hpp"

namespace pb::charset {
namespace {

struct SingleByteDecoder {
    static constexpr char sortName[] = "PB___CHARSET_MAP_CHAR_SOURCE_CLOSURE";

    // A reference, so the code page must outlive the source.
    const CodePage& codePage;

    PbChar next(ByteReader& input) const {
        return input.more() ? codePage.toChar(input.take()).value_or(invalidInput) : endOfInput;
    }
};

/// Normalises to NFC first, since the charsets have accented letters rather than combining accents.
class SingleByteSink : public Object<SingleByteSink> {
public:
    static constexpr char sortName[] = "PB___CHARSET_MAP_CHAR_SINK_CLOSURE";

    SingleByteSink(PbByteSink* bytes, int64_t flags, const CodePage& codePage)
        : output_(bytes), flags_(flags), codePage_(codePage) {}

    bool write(std::u32string_view text) {
        // An "e" followed by U+0301 becomes U+00E9, which ISO-8859-1 writes as the byte 0xE9.
        normalization_.write(text);
        return encodeReadable();
    }

    bool flush() {
        // Releases the characters held back, so it must precede the encoding.
        normalization_.flush();
        const bool encoded = encodeReadable();
        // Drains first, so that bytes encoded before a failure are still passed on.
        return output_.drain() && encoded;
    }

private:
    bool encodeReadable() {
        const std::u32string_view text = normalization_.readable();
        const bool encoded = std::ranges::all_of(text, [this](PbChar ch) { return encode(ch); });
        // Comes after the encoding, which reads this text. After a failure the unencoded rest is
        // dropped too.
        normalization_.consume(text.size());
        return encoded;
    }

    bool encode(PbChar ch) {
        if (const std::optional byte = codePage_.toByte(ch)) {
            output_.put(*byte);
        } else if (flags_ & PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER) {
            return false;
        } else if (!(flags_ & PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS)) {
            // Each code page must have a byte for the question mark, as the result is used
            // unchecked.
            output_.put(*codePage_.toByte(U'?'));
        }
        // Keeps a place free for the next put, which does not check.
        return output_.reserve(1);
    }

    ByteWriter output_;
    int64_t flags_;
    const CodePage& codePage_;
    /// No charset here has a byte for the replacement character, so the flags decide what becomes of a value beyond
    /// U+10FFFF.
    unicode::Normalization normalization_{PB_UNICODE_NORMAL_FORM_C, replacementCharacter};
};

}  // namespace

Ref<PbCharSource> singleByteSource(PbByteSource* bytes, int64_t flags, const CodePage& codePage) {
    return makeSource(bytes, flags, SingleByteDecoder{codePage});
}

Ref<PbCharSink> singleByteSink(PbByteSink* bytes, int64_t flags, const CodePage& codePage) {
    return makeSink<SingleByteSink>(bytes, flags, codePage);
}

}  // namespace pb::charset
