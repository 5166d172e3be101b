/// The flags of a network stack.
#pragma once

#include <in/in_module.h>

enum { IN_FLAG_LOOPBACK_ONLY = 0x1 };

IN_API int64_t inFlagsNormalize(int64_t flags);
IN_API int64_t inFlagsFromString(PbString* text);
IN_API PB_NEW(PbString) inFlagsToString(int64_t flags);
