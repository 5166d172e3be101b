/// The versions of modules and of stored files: "5.0", or "3#2.1" where a version was inserted between two others.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbModuleVersion, pbModuleVersion);

/// The inserts are 0 to 999; number * 1000 + insert must be a non-negative 64-bit integer.
PB_API PB_NEW(PbModuleVersion) pbModuleVersionCreate(int64_t major, int64_t majorInsert, int64_t minor,
                                                     int64_t minorInsert);
PB_API PB_NEW(PbModuleVersion) pbModuleVersionTryCreateFromString(PbString* text);
PB_API PB_NEW(PbModuleVersion) pbModuleVersionTryCreateFromCstr(const char* text, int64_t length);
PB_API PB_NEW(PbModuleVersion) pbModuleVersionTryCreateFromWcstr(const wchar_t* text, int64_t length);

PB_API int64_t pbModuleVersionMajor(PbModuleVersion* version);
PB_API int64_t pbModuleVersionMajorInsert(PbModuleVersion* version);
PB_API int64_t pbModuleVersionMinor(PbModuleVersion* version);
PB_API int64_t pbModuleVersionMinorInsert(PbModuleVersion* version);
/// major * 1000 + majorInsert.
PB_API int64_t pbModuleVersionCompatibility(PbModuleVersion* version);
