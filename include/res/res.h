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
