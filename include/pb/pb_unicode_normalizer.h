/// Brings a stream of characters into a normalization form.
///
/// Write and read in any order: a character becomes readable once later input can no longer change it. Surrogate
/// pairs are joined; lone surrogates and values above PB_CHAR_MAX are dropped. A run of combining marks is ordered and
/// composed in pieces of 4096 characters, which bounds what is held back. A normaliser serves one thread at a time.
#pragma once

#include <pb/pb_obj.h>
#include <pb/pb_unicode_normal_form.h>

PB_DECLARE_CLASS(PB_API, PbUnicodeNormalizer, pbUnicodeNormalizer);

PB_API PB_NEW(PbUnicodeNormalizer) pbUnicodeNormalizerCreate(int64_t normalForm);

PB_API void pbUnicodeNormalizerWriteChar(PbUnicodeNormalizer* norm, PbChar ch);
PB_API void pbUnicodeNormalizerWriteChars(PbUnicodeNormalizer* norm, const PbChar* chs, int64_t chsLength);
PB_API void pbUnicodeNormalizerWrite(PbUnicodeNormalizer* norm, PbString* src);
PB_API void pbUnicodeNormalizerWriteInner(PbUnicodeNormalizer* norm, PbString* src, int64_t offset, int64_t count);
PB_API void pbUnicodeNormalizerWriteLeading(PbUnicodeNormalizer* norm, PbString* src, int64_t count);
PB_API void pbUnicodeNormalizerWriteTrailing(PbUnicodeNormalizer* norm, PbString* src, int64_t count);
/// Writes what lies before and after the range, as one continuous text.
PB_API void pbUnicodeNormalizerWriteOuter(PbUnicodeNormalizer* norm, PbString* src, int64_t offset, int64_t count);

/// Ends the text: all of it becomes readable, and nothing written later combines with it.
PB_API void pbUnicodeNormalizerFlush(PbUnicodeNormalizer* norm);
/// Discards everything that was written and not yet read.
PB_API void pbUnicodeNormalizerClear(PbUnicodeNormalizer* norm);

/// How many characters can be read now.
PB_API int64_t pbUnicodeNormalizerReadable(PbUnicodeNormalizer* norm);
/// Appends at most `maxLen` readable characters (-1: all of them) to `*dest`, and returns their number.
PB_API int64_t pbUnicodeNormalizerRead(PbUnicodeNormalizer* norm, PbString** dest, int64_t maxLen);
PB_API int64_t pbUnicodeNormalizerReadChars(PbUnicodeNormalizer* norm, PbChar* dest, int64_t destLen);
