// Each encoding of stores. What was read must be written in every encoding in a form that reads, and then stays as it
// is; the decoder that guesses the encoding must read it as the same store. A guess takes text for legacy text only
// when each of its lines is in that form.

#include <pb/pb_charset.h>
#include <pb/pb_location.h>
#include <pb/pb_message.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_nlf_line_source.h>
#include <pb/pb_store_encoding.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/vector.hpp>

#include <algorithm>

#include "fuzz/fuzz.hpp"

namespace {

bool reads(std::string_view input, int64_t encoding) {
    return pbStoreDecodeResultIsSuccess(Ref(pbStoreDecodeHeaderless(pb::buffer(input), nullptr, encoding)));
}

/// Every line that holds more than blanks has a "=", or ends in ".".
bool looksLikeLegacyText(std::string_view input) {
    const Ref text = pbCharsetConvertBufferToString(PB_CHARSET_UTF_8, pb::buffer(input));
    const Ref source = pbNlfLineSourceLineSource(Ref(pbNlfLineSourceCreateFromString(text, PB_NLF_FLAGS_ALL)));
    for (PbString* line : pb::elements<PbString>(Ref(pbLineSourceReadLines(source, -1)))) {
        const std::u32string_view chars = pb::chars(line);
        const bool blank = std::ranges::all_of(chars, [](PbChar ch) { return pbUnicodeIsWhiteSpace(ch); });
        if (!blank && !chars.ends_with(U'.') && chars.find(U'=') == chars.npos) {
            return false;
        }
    }
    return true;
}

/// Only for a body without a header frame, which begins with "=".
void checkGuess(std::string_view input) {
    if (input.starts_with('=')) {
        return;
    }
    const Ref guessed = pbStoreDecodeResultStore(Ref(pbStoreDecode(pb::buffer(input), nullptr)));
    if (!guessed || reads(input, PB_STORE_ENCODING_HEADERLESS_STANDARD) ||
        reads(input, PB_STORE_ENCODING_HEADERLESS_JSON) || reads(input, PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY)) {
        return;
    }
    PB_ASSERT(looksLikeLegacyText(input));
}

/// Written in the encoding that it was read from, the store must also be guessed as the same.
void checkWritten(PbStore* store, int64_t encoding, bool guess) {
    const Ref written = pbStoreEncodeHeaderless(store, encoding);
    const Ref readBack = pbStoreDecodeResultStore(Ref(pbStoreDecodeHeaderless(written, nullptr, encoding)));
    PB_ASSERT(readBack);
    PB_ASSERT(pbBufferEquals(written, Ref(pbStoreEncodeHeaderless(readBack, encoding))));
    if (guess) {
        const Ref guessed = pbStoreDecodeResultStore(Ref(pbStoreDecode(written, nullptr)));
        PB_ASSERT(guessed && pbBufferEquals(written, Ref(pbStoreEncodeHeaderless(guessed, encoding))));
    }
}

}  // namespace

void fuzz::run(std::string_view input) {
    const int64_t encoding = PB_STORE_ENCODING_HEADERLESS_STANDARD + choose(input, 4);
    checkGuess(input);
    const Ref result = pbStoreDecodeHeaderless(pb::buffer(input), Ref(pbLocationCreate()), encoding);
    if (const Ref error = pbStoreDecodeResultError(result)) {
        PB_ASSERT(Ref(pbStoreDecodeErrorToMessage(error)));
        return;
    }
    const Ref store = pbStoreDecodeResultStore(result);
    for (int64_t other = PB_STORE_ENCODING_HEADERLESS_STANDARD; other <= PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY;
         ++other) {
        checkWritten(store, other, other == encoding);
    }
}
