/// Who is running: the product, and the application that the host named at start-up.
/// The `Cstr` forms neither allocate nor lock, so that the abort report can use them at any time.
#pragma once

#include <pb/pb_time.h>

PB_API PB_NEW(PbString) pbRuntimeVersionProductName(void);
PB_API PB_NEW(PbString) pbRuntimeVersionProductFriendlyName(void);
PB_API PB_NEW(PbString) pbRuntimeVersionProductVendorName(void);
PB_API PB_NEW(PbString) pbRuntimeVersionProductCopyright(void);
PB_API PB_NEW(PbTime) pbRuntimeVersionProductBuildTime(void);

/// The three numbers, as in "4.14.13".
PB_API PB_NEW(PbString) pbRuntimeVersionProductVersion(void);
PB_API int64_t pbRuntimeVersionProductVersionMajor(void);
PB_API int64_t pbRuntimeVersionProductVersionMinor(void);
PB_API int64_t pbRuntimeVersionProductVersionRelease(void);

PB_API const char* pb___RuntimeVersionProductNameCstr(void);
PB_API const char* pb___RuntimeVersionProductFriendlyNameCstr(void);
PB_API const char* pb___RuntimeVersionProductVendorNameCstr(void);
PB_API const char* pb___RuntimeVersionProductCopyrightCstr(void);
PB_API const char* pb___RuntimeVersionProductBuildTimeCstr(void);

// A text that the host did not give is null.
PB_API PB_NEW(PbString) pbRuntimeVersionApplicationIdentifier(void);
PB_API PB_NEW(PbString) pbRuntimeVersionApplicationFriendlyName(void);
PB_API PB_NEW(PbString) pbRuntimeVersionApplicationVersion(void);
PB_API bool pbRuntimeVersionApplicationHasIdentifier(void);
PB_API bool pbRuntimeVersionApplicationHasFriendlyName(void);
PB_API bool pbRuntimeVersionApplicationHasVersion(void);

PB_API const char* pb___RuntimeVersionApplicationIdentifierCstr(void);
PB_API const char* pb___RuntimeVersionApplicationFriendlyNameCstr(void);
PB_API const char* pb___RuntimeVersionApplicationVersionCstr(void);
