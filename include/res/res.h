/// Resources: files below the product's res directory, named by a relative path that cannot leave it.
#pragma once

#include <pb/pb_path.h>

#define RES_API PB_EXPORT

RES_API PbModule* resModule(void);

/// Its text form is the text that it was decoded from.
PB_DECLARE_CLASS(RES_API, ResName, resName);

/// Components separated by "/". Null if one is empty, "." or "..", or holds a backslash or a control character.
RES_API PB_NEW(ResName) resNameTryDecode(PbString* text);

/// The path of the resource; null unless it is a regular file that is reached without following a link.
RES_API PB_NEW(PbPath) resNameTryResolve(ResName* name);
RES_API bool resFileExists(ResName* name);

/// The resource open for reading, or -1 unless it is a regular file that is reached without following a link. Nothing
/// else is opened on the way, so a FIFO or a device there neither blocks the call nor notices it. With `optDirectory`,
/// that receives the directory that holds the file, open as `O_PATH`, or -1 with a failure. The caller closes both.
///
/// It is the file at the path of `resNameTryResolve` only at the moment of the call: whoever may change a directory on
/// the way can put another there afterwards.
RES_API int resNameTryOpen(ResName* name, int* optDirectory);
