// A text fed a character at a time gives what the whole does, and normalising twice changes nothing.

#include <pb/pb_unicode_normal_form.h>
#include <pb/pb_unicode_normalizer.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    const int64_t form = choose(input, 4);
    const Ref text = pb::string(input);
    Ref whole = text;
    pbStringNormalize(whole.slot(), form);

    const Ref normalizer = pbUnicodeNormalizerCreate(form);
    for (const PbChar ch : pb::chars(text)) {
        pbUnicodeNormalizerWriteChar(normalizer, ch);
    }
    pbUnicodeNormalizerFlush(normalizer);
    Ref pieced = pbStringCreate();
    pbUnicodeNormalizerRead(normalizer, pieced.slot(), pbUnicodeNormalizerReadable(normalizer));
    PB_ASSERT(pbStringEquals(pieced, whole));

    pbStringNormalize(pieced.slot(), form);
    PB_ASSERT(pbStringEquals(pieced, whole));
}
