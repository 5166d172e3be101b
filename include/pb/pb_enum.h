/// The names of an enumeration: a copy-on-write table between upper-case names and values from 0 up.
/// The libraries register theirs through <pb/cxx/names.hpp>.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbEnum, pbEnum);

PB_API PB_NEW(PbEnum) pbEnumCreate(void);
PB_API PB_NEW(PbEnum) pbEnumCreateFrom(PbEnum* source);

/// The names, sorted.
PB_API PB_NEW(PbVector) pbEnumEnumerantsVector(PbEnum* en);

/// The value of a name, or -1. The length -1 means up to the text's NUL.
PB_API int64_t pbEnumEnumerant(PbEnum* en, PbString* name);
PB_API int64_t pbEnumEnumerantCstr(PbEnum* en, const char* name, int64_t length);
PB_API int64_t pbEnumEnumerantWcstr(PbEnum* en, const wchar_t* name, int64_t length);

PB_API bool pbEnumHasEnumerant(PbEnum* en, PbString* name);
PB_API bool pbEnumHasEnumerantCstr(PbEnum* en, const char* name, int64_t length);
PB_API bool pbEnumHasEnumerantWcstr(PbEnum* en, const wchar_t* name, int64_t length);

/// Deletes the name, then binds it anew. A value may have several names, and is written as the one set last.
PB_API void pbEnumSetEnumerant(PbEnum** en, PbString* name, int64_t value);
PB_API void pbEnumSetEnumerantCstr(PbEnum** en, const char* name, int64_t length, int64_t value);
PB_API void pbEnumSetEnumerantWcstr(PbEnum** en, const wchar_t* name, int64_t length, int64_t value);

/// The name's value can no longer be written, though its other names still parse.
PB_API void pbEnumDelEnumerant(PbEnum** en, PbString* name);
PB_API void pbEnumDelEnumerantCstr(PbEnum** en, const char* name, int64_t length);
PB_API void pbEnumDelEnumerantWcstr(PbEnum** en, const wchar_t* name, int64_t length);

/// The name of a value, or null.
PB_API PB_NEW(PbString) pbEnumGenerate(PbEnum* en, int64_t value);
/// Reads a name, or a named value as a number in any base, with white space around it; -1 for any other text.
PB_API int64_t pbEnumParse(PbEnum* en, PbString* name);
