/// The Unicode Character Database, version 16.0, as lookups in constant data. pb_unicode.h is the usual way to it.
///
/// They take constant time, allocate nothing and need no running runtime. A character above PB_CHAR_MAX aborts. Every
/// out-parameter may be null, and a mapping stays valid as long as the library is loaded.
#pragma once

#include <pb/pb_api.h>

PB_API int64_t pb___UnicodeGencDbLookup(PbChar ch);
PB_API int64_t pb___UnicodeScriptDbLookup(PbChar ch);
PB_API int64_t pb___UnicodeCccvDbLookup(PbChar ch);
PB_API int64_t pb___UnicodeDecimalDbLookup(PbChar ch);
PB_API int64_t pb___UnicodeHexDigitDbLookup(PbChar ch);
PB_API bool pb___UnicodeWhiteSpaceDbLookup(PbChar ch);
PB_API bool pb___UnicodeNlfDbLookup(PbChar ch);

/// The full case mappings, whatever the context and the language: one to three characters, not terminated. A
/// character that maps to itself gives null and a count of 0.
PB_API const PbChar* pb___UnicodeUpperCaseDbLookup(PbChar ch, int64_t* count);
PB_API const PbChar* pb___UnicodeLowerCaseDbLookup(PbChar ch, int64_t* count);
PB_API const PbChar* pb___UnicodeCaseFoldDbLookup(PbChar ch, int64_t* count);

/// The decomposition mapping, one level deep, and its type; without one, null, 0 and PB_UNICODE_CDMT_NONE. Hangul
/// syllables decompose by arithmetic and have none.
PB_API const PbChar* pb___UnicodeCdmDbLookup(PbChar ch, int64_t* length, int64_t* cdmt);
/// The primary composite of the pair; without one, false and 0. Hangul composes by arithmetic and has none.
PB_API bool pb___UnicodeCompDbLookup(PbChar ch1, PbChar ch2, PbChar* composite);
