#include <pb/pb_unicode_normalizer.h>

#include <pb/pb_int.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include "unicode/normalization.hpp"

using pb::unicode::Normalization;

struct PbUnicodeNormalizer : pb::Object<PbUnicodeNormalizer> {
    Normalization normalization;
};
PB_DEFINE_CLASS(PbUnicodeNormalizer, pbUnicodeNormalizer, PB_UNICODE_NORMALIZER);

namespace {

Normalization& normalizationOf(PbUnicodeNormalizer* norm) {
    PB_ASSERT(norm);
    return norm->normalization;
}

void checkRange(PbUnicodeNormalizer* norm, PbString* src, int64_t offset, int64_t count) {
    PB_ASSERT(norm);
    PB_ASSERT(offset >= 0);
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(offset, count), "PB_INT_ADD_OK( offset, count )");
    PB_ASSERT(src);
    PB_ASSERT_AS(offset + count <= pbStringLength(src), "offset + count <= pbStringLength( src )");
}

}  // namespace

PB_NEW(PbUnicodeNormalizer) pbUnicodeNormalizerCreate(int64_t normalForm) {
    PB_ASSERT_AS(PB_UNICODE_NORMAL_FORM_OK(normalForm), "PB_UNICODE_NORMAL_FORM_OK( normalForm )");
    return pb::make<PbUnicodeNormalizer>(Normalization(normalForm));
}

void pbUnicodeNormalizerWriteChar(PbUnicodeNormalizer* norm, PbChar ch) {
    pbUnicodeNormalizerWriteChars(norm, &ch, 1);
}

void pbUnicodeNormalizerWriteChars(PbUnicodeNormalizer* norm, const PbChar* chs, int64_t chsLength) {
    PB_ASSERT(norm);
    PB_ASSERT(chsLength >= 0);
    PB_ASSERT(chs || chsLength == 0);
    norm->normalization.write({chs, chs + chsLength});
}

void pbUnicodeNormalizerWrite(PbUnicodeNormalizer* norm, PbString* src) {
    PB_ASSERT(norm);
    PB_ASSERT(src);
    norm->normalization.write(pb::chars(src));
}

void pbUnicodeNormalizerWriteInner(PbUnicodeNormalizer* norm, PbString* src, int64_t offset, int64_t count) {
    checkRange(norm, src, offset, count);
    norm->normalization.write(pb::chars(src).substr(offset, count));
}

void pbUnicodeNormalizerWriteLeading(PbUnicodeNormalizer* norm, PbString* src, int64_t count) {
    pbUnicodeNormalizerWriteInner(norm, src, 0, count);
}

void pbUnicodeNormalizerWriteTrailing(PbUnicodeNormalizer* norm, PbString* src, int64_t count) {
    PB_ASSERT(norm);
    PB_ASSERT(src);
    PB_ASSERT_AS(PB_INT_SUB_OK(pbStringLength(src), count), "PB_INT_SUB_OK( pbStringLength( src ), count )");
    pbUnicodeNormalizerWriteInner(norm, src, pbStringLength(src) - count, count);
}

void pbUnicodeNormalizerWriteOuter(PbUnicodeNormalizer* norm, PbString* src, int64_t offset, int64_t count) {
    checkRange(norm, src, offset, count);
    norm->normalization.write(pb::chars(src).substr(0, offset));
    norm->normalization.write(pb::chars(src).substr(offset + count));
}

void pbUnicodeNormalizerFlush(PbUnicodeNormalizer* norm) {
    normalizationOf(norm).flush();
}

void pbUnicodeNormalizerClear(PbUnicodeNormalizer* norm) {
    normalizationOf(norm).clear();
}

int64_t pbUnicodeNormalizerReadable(PbUnicodeNormalizer* norm) {
    return std::ssize(normalizationOf(norm).readable());
}

int64_t pbUnicodeNormalizerRead(PbUnicodeNormalizer* norm, PbString** dest, int64_t maxLen) {
    PB_ASSERT(norm);
    PB_ASSERT(maxLen == -1 || maxLen >= 0);
    const std::u32string_view text = norm->normalization.readable().substr(0, maxLen == -1 ? PB_INT_MAX : maxLen);
    pbStringAppendChars(dest, text.data(), std::ssize(text));
    norm->normalization.consume(text.size());
    return std::ssize(text);
}

int64_t pbUnicodeNormalizerReadChars(PbUnicodeNormalizer* norm, PbChar* dest, int64_t destLen) {
    PB_ASSERT(norm);
    PB_ASSERT(destLen >= 0);
    PB_ASSERT(dest || destLen == 0);
    const size_t count = norm->normalization.readable().copy(dest, destLen);
    norm->normalization.consume(count);
    return static_cast<int64_t>(count);
}
