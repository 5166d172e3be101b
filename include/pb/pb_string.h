/// Strings: copy-on-write sequences of Unicode code points, ordered by code point.
///
/// Narrow (`Cstr`, UTF-8) and wide (`Wcstr`, UTF-32) text comes with its length, where -1 means up to its NUL, and is
/// decoded as in pb_chars.h. Arrays of characters must hold valid ones.
#pragma once

#include <pb/pb_obj.h>
#include <pb/pb_string_edit.h>
#include <pb/pb_string_search.h>

#include <stdarg.h>

PB_DECLARE_CLASS(PB_API, PbString, pbString);

/// The shared empty string.
PB_API PB_NEW(PbString) pbStringCreate(void);

PB_API PB_NEW(PbString) pbStringCreateFromAscii(const char* src, int64_t srcLength);
PB_API PB_NEW(PbString) pbStringCreateFromUtf8(const char* src, int64_t srcLength);
PB_API PB_NEW(PbString) pbStringCreateFromCstr(const char* src, int64_t srcLength);
PB_API PB_NEW(PbString) pbStringCreateFromWcstr(const wchar_t* src, int64_t srcLength);
PB_API PB_NEW(PbString) pbStringCreateFromCharsCopy(const PbChar* src, int64_t srcLength);
/// Takes over an array from `pbMemAlloc`, unless the length is 0.
PB_API PB_NEW(PbString) pbStringCreateFromCharsUse(PbChar* src, int64_t srcLength);

/// A new string of another, or of a part of it. pb_string_edit.h explains the parts.
PB_API PB_NEW(PbString) pbStringCreateFrom(PbString* src);
PB_API PB_NEW(PbString) pbStringCreateFromInner(PbString* src, int64_t offset, int64_t count);
PB_API PB_NEW(PbString) pbStringCreateFromLeading(PbString* src, int64_t count);
PB_API PB_NEW(PbString) pbStringCreateFromTrailing(PbString* src, int64_t count);
PB_API PB_NEW(PbString) pbStringCreateFromOuter(PbString* src, int64_t offset, int64_t count);

/// pb_format.h describes the format language. C++ code uses pb::format, which checks the arguments.
PB_API PB_NEW(PbString) pbStringCreateFromFormat(PbString* format, ...);
PB_API PB_NEW(PbString) pbStringCreateFromFormatArgList(PbString* format, va_list args);
PB_API PB_NEW(PbString) pbStringCreateFromFormatCstr(const char* format, int64_t formatLength, ...);
PB_API PB_NEW(PbString) pbStringCreateFromFormatCstrArgList(const char* format, int64_t formatLength, va_list args);
PB_API PB_NEW(PbString) pbStringCreateFromFormatWcstr(const wchar_t* format, int64_t formatLength, ...);
PB_API PB_NEW(PbString) pbStringCreateFromFormatWcstrArgList(const wchar_t* format, int64_t formatLength, va_list args);

/// An array for `pbMemFree`, or null if it would be empty. `length`, which may be null, receives its number of units,
/// the NUL included.
PB_API char* pbStringConvertToAscii(PbString* pbs, bool nulTerminate, int64_t* length);
PB_API char* pbStringConvertToUtf8(PbString* pbs, bool nulTerminate, int64_t* length);
PB_API char* pbStringConvertToCstr(PbString* pbs, bool nulTerminate, int64_t* length);
PB_API wchar_t* pbStringConvertToWcstr(PbString* pbs, bool nulTerminate, int64_t* length);

PB_API int64_t pbStringLength(PbString* pbs);
PB_API PbChar pbStringCharAt(PbString* pbs, int64_t idx);
/// The characters, without a terminator. They stay valid until the string is changed or freed.
PB_API const PbChar* pbStringBacking(PbString* pbs);
/// Makes the caller the only holder, who may then overwrite characters with valid ones.
PB_API PbChar* pbStringMutableBacking(PbString** pbs);
