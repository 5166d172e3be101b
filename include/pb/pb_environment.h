/// A copy-on-write set of environment variables. Names are compared, and indexed, by their case folding; a variable
/// keeps the spelling with which it was last set.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbEnvironment, pbEnvironment);

PB_API PB_NEW(PbEnvironment) pbEnvironmentCreate(void);
PB_API PB_NEW(PbEnvironment) pbEnvironmentCreateFrom(PbEnvironment* source);

PB_API int64_t pbEnvironmentVariablesLength(PbEnvironment* envi);
PB_API PB_NEW(PbString) pbEnvironmentVariableNameAt(PbEnvironment* envi, int64_t idx);
PB_API PB_NEW(PbString) pbEnvironmentVariableValueAt(PbEnvironment* envi, int64_t idx);
PB_API void pbEnvironmentSetVariableValueAt(PbEnvironment** envi, int64_t idx, PbString* value);
PB_API void pbEnvironmentDelVariableAt(PbEnvironment** envi, int64_t idx);
PB_API void pbEnvironmentClearVariables(PbEnvironment** envi);

/// The value, or null.
PB_API PB_NEW(PbString) pbEnvironmentVariable(PbEnvironment* envi, PbString* name);
PB_API PB_NEW(PbString) pbEnvironmentVariableCstr(PbEnvironment* envi, const char* name, int64_t length);
PB_API PB_NEW(PbString) pbEnvironmentVariableWcstr(PbEnvironment* envi, const wchar_t* name, int64_t length);

PB_API bool pbEnvironmentHasVariable(PbEnvironment* envi, PbString* name);
PB_API bool pbEnvironmentHasVariableCstr(PbEnvironment* envi, const char* name, int64_t length);
PB_API bool pbEnvironmentHasVariableWcstr(PbEnvironment* envi, const wchar_t* name, int64_t length);

PB_API void pbEnvironmentSetVariable(PbEnvironment** envi, PbString* name, PbString* value);
PB_API void pbEnvironmentSetVariableCstr(PbEnvironment** envi, const char* name, int64_t length, PbString* value);
PB_API void pbEnvironmentSetVariableWcstr(PbEnvironment** envi, const wchar_t* name, int64_t length, PbString* value);

PB_API void pbEnvironmentDelVariable(PbEnvironment** envi, PbString* name);
PB_API void pbEnvironmentDelVariableCstr(PbEnvironment** envi, const char* name, int64_t length);
PB_API void pbEnvironmentDelVariableWcstr(PbEnvironment** envi, const wchar_t* name, int64_t length);

/// Makes the variable in `dest` what it is in `src`, which deletes it if `src` lacks it.
PB_API void pbEnvironmentCopyVariable(PbEnvironment** dest, PbEnvironment* src, PbString* name);
PB_API void pbEnvironmentCopyVariableCstr(PbEnvironment** dest, PbEnvironment* src, const char* name, int64_t length);
PB_API void pbEnvironmentCopyVariableWcstr(PbEnvironment** dest, PbEnvironment* src, const wchar_t* name,
                                           int64_t length);
/// Sets every variable of `src` in `dest`.
PB_API void pbEnvironmentInclude(PbEnvironment** dest, PbEnvironment* src);

/// Strings of the form NAME=value.
PB_API PB_NEW(PbVector) pbEnvironmentConvertToStringVector(PbEnvironment* envi);
/// Trims the names and skips strings without "="; of two variables with one name the later wins.
PB_API PB_NEW(PbEnvironment) pbEnvironmentConvertFromStringVector(PbVector* vec);

/// An array of stores with the values "name" and "value".
PB_API PB_NEW(PbStore) pbEnvironmentStore(PbEnvironment* envi);
/// Skips every entry that lacks one of the two.
PB_API PB_NEW(PbEnvironment) pbEnvironmentRestore(PbStore* store);
