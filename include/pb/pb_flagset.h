/// The names of a flag type: a copy-on-write table between upper-case names and single bits.
/// The libraries register theirs through <pb/cxx/names.hpp>.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbFlagset, pbFlagset);

PB_API PB_NEW(PbFlagset) pbFlagsetCreate(void);
PB_API PB_NEW(PbFlagset) pbFlagsetCreateFrom(PbFlagset* source);

/// The names, sorted.
PB_API PB_NEW(PbVector) pbFlagsetFlagsVector(PbFlagset* fs);

/// The value of a name, or 0. The length -1 means up to the text's NUL.
PB_API int64_t pbFlagsetFlag(PbFlagset* fs, PbString* name);
PB_API int64_t pbFlagsetFlagCstr(PbFlagset* fs, const char* name, int64_t length);
PB_API int64_t pbFlagsetFlagWcstr(PbFlagset* fs, const wchar_t* name, int64_t length);

PB_API bool pbFlagsetHasFlag(PbFlagset* fs, PbString* name);
PB_API bool pbFlagsetHasFlagCstr(PbFlagset* fs, const char* name, int64_t length);
PB_API bool pbFlagsetHasFlagWcstr(PbFlagset* fs, const wchar_t* name, int64_t length);

/// The value has exactly one bit set. A bit may have several names, and is written as the one set last.
PB_API void pbFlagsetSetFlag(PbFlagset** fs, PbString* name, int64_t value);
PB_API void pbFlagsetSetFlagCstr(PbFlagset** fs, const char* name, int64_t length, int64_t value);
PB_API void pbFlagsetSetFlagWcstr(PbFlagset** fs, const wchar_t* name, int64_t length, int64_t value);

/// The name's bit can no longer be written, though its other names still parse.
PB_API void pbFlagsetDelFlag(PbFlagset** fs, PbString* name);
PB_API void pbFlagsetDelFlagCstr(PbFlagset** fs, const char* name, int64_t length);
PB_API void pbFlagsetDelFlagWcstr(PbFlagset** fs, const wchar_t* name, int64_t length);

/// The names from the lowest bit up, as in "A|B". Every bit that is set must have one.
PB_API PB_NEW(PbString) pbFlagsetGenerate(PbFlagset* fs, int64_t flags);
/// Reads names and numbers between '|'. Bits without a name and pieces that are neither are passed over.
PB_API int64_t pbFlagsetParse(PbFlagset* fs, PbString* flags);
