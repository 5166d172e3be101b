/// Changing strings. Include <pb/pb_string.h>.
///
/// A suffix names a part of a string: `Inner` is the `count` characters from `offset`, `Outer` is all but those, and
/// `Leading` and `Trailing` are the first and the last `count`. A source may be the string that is being changed, or
/// characters that lie in it: it is read as it was before the change.
#pragma once

#include <pb/pb_obj.h>

#include <stdarg.h>

/// Inserts in front of the character at `idx`, which may also be the length.
PB_API void pbStringInsert(PbString** dest, int64_t idx, PbString* src);
PB_API void pbStringInsertInner(PbString** dest, int64_t idx, PbString* src, int64_t offset, int64_t count);
PB_API void pbStringInsertLeading(PbString** dest, int64_t idx, PbString* src, int64_t count);
PB_API void pbStringInsertTrailing(PbString** dest, int64_t idx, PbString* src, int64_t count);
PB_API void pbStringInsertOuter(PbString** dest, int64_t idx, PbString* src, int64_t offset, int64_t count);
PB_API void pbStringInsertChar(PbString** dest, int64_t idx, PbChar ch);
PB_API void pbStringInsertCharRun(PbString** dest, int64_t idx, PbChar ch, int64_t count);
PB_API void pbStringInsertChars(PbString** dest, int64_t idx, const PbChar* chs, int64_t chsLength);
PB_API void pbStringInsertCstr(PbString** dest, int64_t idx, const char* src, int64_t srcLength);
PB_API void pbStringInsertWcstr(PbString** dest, int64_t idx, const wchar_t* src, int64_t srcLength);
PB_API void pbStringInsertObj(PbString** dest, int64_t idx, PbObj* obj);
PB_API void pbStringInsertFormat(PbString** dest, int64_t idx, PbString* format, ...);
PB_API void pbStringInsertFormatArgList(PbString** dest, int64_t idx, PbString* format, va_list args);
PB_API void pbStringInsertFormatCstr(PbString** dest, int64_t idx, const char* format, int64_t formatLength, ...);
PB_API void pbStringInsertFormatCstrArgList(PbString** dest, int64_t idx, const char* format, int64_t formatLength,
                                            va_list args);
PB_API void pbStringInsertFormatWcstr(PbString** dest, int64_t idx, const wchar_t* format, int64_t formatLength, ...);
PB_API void pbStringInsertFormatWcstrArgList(PbString** dest, int64_t idx, const wchar_t* format, int64_t formatLength,
                                             va_list args);

PB_API void pbStringPrepend(PbString** dest, PbString* src);
PB_API void pbStringPrependInner(PbString** dest, PbString* src, int64_t offset, int64_t count);
PB_API void pbStringPrependLeading(PbString** dest, PbString* src, int64_t count);
PB_API void pbStringPrependTrailing(PbString** dest, PbString* src, int64_t count);
PB_API void pbStringPrependOuter(PbString** dest, PbString* src, int64_t offset, int64_t count);
PB_API void pbStringPrependChar(PbString** dest, PbChar ch);
PB_API void pbStringPrependCharRun(PbString** dest, PbChar ch, int64_t count);
PB_API void pbStringPrependChars(PbString** dest, const PbChar* chs, int64_t chsLength);
PB_API void pbStringPrependCstr(PbString** dest, const char* src, int64_t srcLength);
PB_API void pbStringPrependWcstr(PbString** dest, const wchar_t* src, int64_t srcLength);
PB_API void pbStringPrependObj(PbString** dest, PbObj* obj);
PB_API void pbStringPrependFormat(PbString** dest, PbString* format, ...);
PB_API void pbStringPrependFormatArgList(PbString** dest, PbString* format, va_list args);
PB_API void pbStringPrependFormatCstr(PbString** dest, const char* format, int64_t formatLength, ...);
PB_API void pbStringPrependFormatCstrArgList(PbString** dest, const char* format, int64_t formatLength, va_list args);
PB_API void pbStringPrependFormatWcstr(PbString** dest, const wchar_t* format, int64_t formatLength, ...);
PB_API void pbStringPrependFormatWcstrArgList(PbString** dest, const wchar_t* format, int64_t formatLength,
                                              va_list args);

PB_API void pbStringAppend(PbString** dest, PbString* src);
PB_API void pbStringAppendInner(PbString** dest, PbString* src, int64_t offset, int64_t count);
PB_API void pbStringAppendLeading(PbString** dest, PbString* src, int64_t count);
PB_API void pbStringAppendTrailing(PbString** dest, PbString* src, int64_t count);
PB_API void pbStringAppendOuter(PbString** dest, PbString* src, int64_t offset, int64_t count);
PB_API void pbStringAppendChar(PbString** dest, PbChar ch);
PB_API void pbStringAppendCharRun(PbString** dest, PbChar ch, int64_t count);
PB_API void pbStringAppendChars(PbString** dest, const PbChar* chs, int64_t chsLength);
PB_API void pbStringAppendCstr(PbString** dest, const char* src, int64_t srcLength);
PB_API void pbStringAppendWcstr(PbString** dest, const wchar_t* src, int64_t srcLength);
PB_API void pbStringAppendObj(PbString** dest, PbObj* obj);
PB_API void pbStringAppendFormat(PbString** dest, PbString* format, ...);
PB_API void pbStringAppendFormatArgList(PbString** dest, PbString* format, va_list args);
PB_API void pbStringAppendFormatCstr(PbString** dest, const char* format, int64_t formatLength, ...);
PB_API void pbStringAppendFormatCstrArgList(PbString** dest, const char* format, int64_t formatLength, va_list args);
PB_API void pbStringAppendFormatWcstr(PbString** dest, const wchar_t* format, int64_t formatLength, ...);
PB_API void pbStringAppendFormatWcstrArgList(PbString** dest, const wchar_t* format, int64_t formatLength,
                                             va_list args);

/// Appends the source, with the delimiter in between unless the string was empty.
PB_API void pbStringDelimitedAppend(PbString** dest, PbString* src, PbString* delimiter);
PB_API void pbStringDelimitedAppendCstr(PbString** dest, const char* src, int64_t srcLength, const char* delimiter,
                                        int64_t delimiterLength);
PB_API void pbStringDelimitedAppendCstrSource(PbString** dest, const char* src, int64_t srcLength, PbString* delimiter);
PB_API void pbStringDelimitedAppendCstrDelimiter(PbString** dest, PbString* src, const char* delimiter,
                                                 int64_t delimiterLength);
PB_API void pbStringDelimitedAppendWcstr(PbString** dest, const wchar_t* src, int64_t srcLength,
                                         const wchar_t* delimiter, int64_t delimiterLength);
PB_API void pbStringDelimitedAppendWcstrSource(PbString** dest, const wchar_t* src, int64_t srcLength,
                                               PbString* delimiter);
PB_API void pbStringDelimitedAppendWcstrDelimiter(PbString** dest, PbString* src, const wchar_t* delimiter,
                                                  int64_t delimiterLength);
PB_API void pbStringDelimitedAppendCharDelimiter(PbString** dest, PbString* src, PbChar delimiter);
PB_API void pbStringDelimitedAppendCharsDelimiter(PbString** dest, PbString* src, const PbChar* delimiter,
                                                  int64_t delimiterLength);

/// Prepends the source, with the delimiter in between unless the string was empty.
PB_API void pbStringDelimitedPrepend(PbString** dest, PbString* src, PbString* delimiter);
PB_API void pbStringDelimitedPrependCstr(PbString** dest, const char* src, int64_t srcLength, const char* delimiter,
                                         int64_t delimiterLength);
PB_API void pbStringDelimitedPrependCstrSource(PbString** dest, const char* src, int64_t srcLength,
                                               PbString* delimiter);
PB_API void pbStringDelimitedPrependCstrDelimiter(PbString** dest, PbString* src, const char* delimiter,
                                                  int64_t delimiterLength);
PB_API void pbStringDelimitedPrependWcstr(PbString** dest, const wchar_t* src, int64_t srcLength,
                                          const wchar_t* delimiter, int64_t delimiterLength);
PB_API void pbStringDelimitedPrependWcstrSource(PbString** dest, const wchar_t* src, int64_t srcLength,
                                                PbString* delimiter);
PB_API void pbStringDelimitedPrependWcstrDelimiter(PbString** dest, PbString* src, const wchar_t* delimiter,
                                                   int64_t delimiterLength);
PB_API void pbStringDelimitedPrependCharDelimiter(PbString** dest, PbString* src, PbChar delimiter);
PB_API void pbStringDelimitedPrependCharsDelimiter(PbString** dest, PbString* src, const PbChar* delimiter,
                                                   int64_t delimiterLength);

/// The index -1 prepends the character, and the length appends it.
PB_API void pbStringSetCharAt(PbString** pbs, int64_t idx, PbChar ch);

PB_API void pbStringClear(PbString** pbs);
PB_API void pbStringDelInner(PbString** pbs, int64_t offset, int64_t count);
PB_API void pbStringDelLeading(PbString** pbs, int64_t count);
PB_API void pbStringDelTrailing(PbString** pbs, int64_t count);
PB_API void pbStringDelOuter(PbString** pbs, int64_t offset, int64_t count);

/// Deletes Unicode white space.
PB_API void pbStringTrim(PbString** pbs);
PB_API void pbStringTrimLeading(PbString** pbs);
PB_API void pbStringTrimTrailing(PbString** pbs);

/// The full mappings, which can make a string longer.
PB_API void pbStringToUpper(PbString** pbs);
PB_API void pbStringToLower(PbString** pbs);
PB_API void pbStringToCaseFold(PbString** pbs);

/// Combines surrogate pairs and removes lone surrogates.
PB_API void pbStringSanitize(PbString** pbs);
/// `nf` is one of PB_UNICODE_NORMAL_FORM_*.
PB_API void pbStringNormalize(PbString** pbs, int64_t nf);
