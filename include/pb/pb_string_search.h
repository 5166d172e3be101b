/// Reading strings: equality, search, splitting and scanning. Include <pb/pb_string.h>.
#pragma once

#include <pb/pb_obj.h>

PB_API bool pbStringEqualsChar(PbString* pbs, PbChar ch);
PB_API bool pbStringEqualsChars(PbString* pbs, const PbChar* chs, int64_t chsLen);
PB_API bool pbStringEqualsCstr(PbString* pbs, const char* text, int64_t textLength);
PB_API bool pbStringEqualsWcstr(PbString* pbs, const wchar_t* text, int64_t textLength);

/// Compares the full case foldings, so "straße" equals "STRASSE".
PB_API int64_t pbStringCompareCaseFold(PbString* pbsA, PbString* pbsB);
PB_API bool pbStringEqualsCaseFold(PbString* pbsA, PbString* pbsB);
PB_API bool pbStringEqualsCharCaseFold(PbString* pbs, PbChar ch);
PB_API bool pbStringEqualsCharsCaseFold(PbString* pbs, const PbChar* chs, int64_t chsLen);
PB_API bool pbStringEqualsCaseFoldCstr(PbString* pbs, const char* text, int64_t textLength);
PB_API bool pbStringEqualsCaseFoldWcstr(PbString* pbs, const wchar_t* text, int64_t textLength);

/// The first match at or after `offset`, or -1. What is searched for must not be empty.
PB_API int64_t pbStringFind(PbString* pbs, int64_t offset, PbString* sub);
PB_API int64_t pbStringFindChar(PbString* pbs, int64_t offset, PbChar ch);
PB_API int64_t pbStringFindChars(PbString* pbs, int64_t offset, const PbChar* sub, int64_t subLength);
PB_API int64_t pbStringFindCstr(PbString* pbs, int64_t offset, const char* sub, int64_t subLength);
PB_API int64_t pbStringFindWcstr(PbString* pbs, int64_t offset, const wchar_t* sub, int64_t subLength);

/// The last match that starts at or before `offset`, or -1. The offset -1 stands for the length.
PB_API int64_t pbStringFindFromRight(PbString* pbs, int64_t offset, PbString* sub);
PB_API int64_t pbStringFindCharsFromRight(PbString* pbs, int64_t offset, const PbChar* sub, int64_t subLength);
PB_API int64_t pbStringFindFromRightCstr(PbString* pbs, int64_t offset, const char* sub, int64_t subLength);
PB_API int64_t pbStringFindFromRightWcstr(PbString* pbs, int64_t offset, const wchar_t* sub, int64_t subLength);
/// Unlike the others, this one does not look at `offset` itself.
PB_API int64_t pbStringFindCharFromRight(PbString* pbs, int64_t offset, PbChar ch);

PB_API bool pbStringBeginsWith(PbString* pbs, PbString* sub);
PB_API bool pbStringBeginsWithChar(PbString* pbs, PbChar ch);
PB_API bool pbStringBeginsWithChars(PbString* pbs, const PbChar* sub, int64_t subLen);
PB_API bool pbStringBeginsWithCstr(PbString* pbs, const char* sub, int64_t subLen);
PB_API bool pbStringBeginsWithWcstr(PbString* pbs, const wchar_t* sub, int64_t subLen);

PB_API bool pbStringEndsWith(PbString* pbs, PbString* sub);
PB_API bool pbStringEndsWithChar(PbString* pbs, PbChar ch);
PB_API bool pbStringEndsWithChars(PbString* pbs, const PbChar* sub, int64_t subLen);
PB_API bool pbStringEndsWithCstr(PbString* pbs, const char* sub, int64_t subLen);
PB_API bool pbStringEndsWithWcstr(PbString* pbs, const wchar_t* sub, int64_t subLen);

/// Whether the string holds nothing but white space, or nothing at all.
PB_API bool pbStringIsBlank(PbString* pbs);

/// The pieces between the separators, empty ones included, so there is always at least one. With a limit (-1 for
/// none), the last piece is the rest of the string. The separator must not be empty.
PB_API PB_NEW(PbVector) pbStringSplit(PbString* pbs, PbString* sep, int64_t maxParts);
PB_API PB_NEW(PbVector) pbStringSplitChar(PbString* pbs, PbChar sep, int64_t maxParts);
PB_API PB_NEW(PbVector) pbStringSplitChars(PbString* pbs, const PbChar* sep, int64_t sepLength, int64_t maxParts);
PB_API PB_NEW(PbVector) pbStringSplitCstr(PbString* pbs, const char* sep, int64_t sepLength, int64_t maxParts);
PB_API PB_NEW(PbVector) pbStringSplitWcstr(PbString* pbs, const wchar_t* sep, int64_t sepLength, int64_t maxParts);
/// The words of the trimmed string; a blank string gives one empty piece. The last piece under a limit starts right
/// after the first white-space character that ended the piece before.
PB_API PB_NEW(PbVector) pbStringSplitWhitespace(PbString* pbs, int64_t maxParts);

/// The decoders of pb_format.h on at most `maxChars` characters (-1 for all) from `offset`.
PB_API bool pbStringScanBool(PbString* pbs, int64_t offset, int64_t maxChars, bool allowNumbers, bool* value,
                             int64_t* consumed);
PB_API bool pbStringScanInt(PbString* pbs, int64_t offset, int64_t maxChars, int64_t base, int64_t* value,
                            int64_t* consumed);
PB_API bool pbStringScanReal(PbString* pbs, int64_t offset, int64_t maxChars, int64_t base, double* value,
                             int64_t* consumed);
