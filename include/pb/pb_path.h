/// A path in no platform's notation: flags, leading parent steps, names, and for Windows a drive letter or a server.
///
/// A copy-on-write value. Names are not checked until the path is encoded, so one like ".." or "a/b" cannot lead
/// elsewhere: it leaves the path without a text form. In the order of paths a directory comes before its contents.
#pragma once

#include <pb/pb_path_flags.h>

PB_DECLARE_CLASS(PB_API, PbPath, pbPath);

/// The empty relative path.
PB_API PB_NEW(PbPath) pbPathCreate(void);
PB_API PB_NEW(PbPath) pbPathCreateFrom(PbPath* source);

PB_API int64_t pbPathFlags(PbPath* path);
PB_API void pbPathSetFlags(PbPath** path, int64_t flags);

/// The number of ".." before the names.
PB_API int64_t pbPathUp(PbPath* path);
PB_API void pbPathSetUp(PbPath** path, int64_t up);

/// The names, from the outermost.
PB_API PB_NEW(PbVector) pbPathComponentsVector(PbPath* path);
PB_API void pbPathSetComponentsVector(PbPath** path, PbVector* vec);
PB_API int64_t pbPathComponentsLength(PbPath* path);
PB_API PB_NEW(PbString) pbPathComponentAt(PbPath* path, int64_t idx);
PB_API void pbPathSetComponentAt(PbPath** path, int64_t idx, PbString* component);
PB_API void pbPathDelComponentAt(PbPath** path, int64_t idx);
PB_API void pbPathPrependComponent(PbPath** path, PbString* component);
PB_API void pbPathInsertComponent(PbPath** path, int64_t idx, PbString* component);

/// These append a name and set the directory flag. The length -1 means up to the NUL.
PB_API void pbPathAppendComponentDirectory(PbPath** path, PbString* dir);
PB_API void pbPathAppendComponentDirectoryCstr(PbPath** path, const char* cstr, int64_t length);
PB_API void pbPathAppendComponentDirectoryWcstr(PbPath** path, const wchar_t* wcstr, int64_t length);
/// These append a name and clear the directory flag.
PB_API void pbPathAppendComponentFilename(PbPath** path, PbString* fn);
PB_API void pbPathAppendComponentFilenameCstr(PbPath** path, const char* cstr, int64_t length);
PB_API void pbPathAppendComponentFilenameWcstr(PbPath** path, const wchar_t* wcstr, int64_t length);

/// The drive letter, or 0. Setting it does not change the flags.
PB_API PbChar pbPathWindowsVolumeDesignator(PbPath* path);
PB_API bool pbPathHasWindowsVolumeDesignator(PbPath* path);
PB_API void pbPathSetWindowsVolumeDesignator(PbPath** path, PbChar desig);
PB_API void pbPathDelWindowsVolumeDesignator(PbPath** path);
/// Whether it is an ASCII letter.
PB_API bool pbPathWindowsVolumeDesignatorOk(PbChar desig);

/// The server, or null. Setting it does not change the flags.
PB_API PB_NEW(PbString) pbPathWindowsUncServer(PbPath* path);
PB_API bool pbPathHasWindowsUncServer(PbPath* path);
PB_API void pbPathSetWindowsUncServer(PbPath** path, PbString* server);
PB_API void pbPathDelWindowsUncServer(PbPath** path);

/// Whether the path is nothing but names, and so can follow another.
PB_API bool pbPathCanAppend(PbPath* path);
/// The later of the two must satisfy pbPathCanAppend.
PB_API void pbPathAppend(PbPath** path, PbPath* append);
PB_API void pbPathPrepend(PbPath** path, PbPath* prepend);

/// Whether the path has a text form: the given one, the platform's (Unix), or either.
PB_API bool pbPathUnixIsValid(PbPath* path);
PB_API bool pbPathWindowsIsValid(PbPath* path);
PB_API bool pbPathPlatformIsValid(PbPath* path);
PB_API bool pbPathIsValid(PbPath* path);

PB_API PB_NEW(PbString) pbPathUnixTryEncode(PbPath* path);
PB_API PB_NEW(PbString) pbPathWindowsTryEncode(PbPath* path);
PB_API PB_NEW(PbString) pbPathPlatformTryEncode(PbPath* path);
/// The Unix form, else the Windows form.
PB_API PB_NEW(PbString) pbPathTryEncode(PbPath* path);

/// Decoding resolves "." and ".." in the text alone, and refuses a step above the root.
PB_API PB_NEW(PbPath) pbPathUnixTryDecode(PbString* pbs);
PB_API PB_NEW(PbPath) pbPathWindowsTryDecode(PbString* pbs);
PB_API PB_NEW(PbPath) pbPathPlatformTryDecode(PbString* pbs);
/// By the Windows grammar, else by the Unix grammar. So a backslash separates names, and "D:x" and "//x" give paths
/// that no file operation accepts.
PB_API PB_NEW(PbPath) pbPathTryDecode(PbString* pbs);
PB_API PB_NEW(PbPath) pbPathTryDecodeCstr(const char* cstr, int64_t length);
PB_API PB_NEW(PbPath) pbPathTryDecodeWcstr(const wchar_t* wcstr, int64_t length);
