// Each charset, with each set of flags. No text that a charset reads holds a surrogate. UTF-8 that reads without fault
// is the only form of its text: an overlong form would read as the character it imitates, and be written shorter. The
// two UTF-8 decoders replace invalid input alike.

#include <pb/pb_charset.h>
#include <pb/pb_unicode.h>

#include <algorithm>

#include "fuzz/fuzz.hpp"

namespace {

bool noSurrogate(PbString* text) {
    return std::ranges::none_of(pb::chars(text), [](PbChar ch) { return pbUnicodeIsOtherSurrogate(ch); });
}

void checkUtf8(std::string_view input) {
    const Ref strict = pbCharsetTryConvertBufferToStringWithFlags(
        PB_CHARSET_UTF_8, pb::buffer(input),
        PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER | PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK);
    const Ref lenient = pbCharsetConvertBufferToString(PB_CHARSET_UTF_8, pb::buffer(input));
    const Ref fromBytes = pb::string(input);
    PB_ASSERT(noSurrogate(lenient) && noSurrogate(fromBytes));
    // Both decoders count the parts of invalid input alike, also where the end of the text cuts a sequence short.
    PB_ASSERT(pbStringEquals(Ref(pbCharsetTryConvertBufferToStringWithFlags(PB_CHARSET_UTF_8, pb::buffer(input),
                                                                            PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK)),
                             fromBytes));
    if (strict) {
        PB_ASSERT(pb::byteText(Ref(pbCharsetConvertStringToBuffer(PB_CHARSET_UTF_8, strict))) == input);
        PB_ASSERT(pbStringEquals(lenient, strict) || pbStringEquals(fromBytes, strict));
    }
}

}  // namespace

void fuzz::run(std::string_view input) {
    const int64_t charset = choose(input, PB_CHARSET_UTF_32_LE + 1);
    const int64_t flags = choose(input, 16);
    const Ref decoded = pbCharsetTryConvertBufferToStringWithFlags(charset, pb::buffer(input), flags);
    const Ref encoded = pbCharsetTryConvertStringToBufferWithFlags(charset, pb::string(input), flags);
    PB_ASSERT((decoded && encoded) || (flags & PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER));
    PB_ASSERT(!decoded || noSurrogate(decoded));
    checkUtf8(input);
}
