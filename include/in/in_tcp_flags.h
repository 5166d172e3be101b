/// The flags of a TCP channel or listener.
#pragma once

#include <in/in_module.h>

enum {
    IN_TCP_FLAGS_NONE = 0,
    IN_TCP_FLAG_NO_DELAY = 0x1,
    IN_TCP_FLAG_KEEP_ALIVE = 0x2,      ///< Even when the stack's TCP options do not ask for it.
    IN_TCP_FLAG_SUPPRESS_TRACE = 0x4,  ///< No payloads in the trace.
};

IN_API int64_t inTcpFlagsNormalize(int64_t flags);
IN_API int64_t inTcpFlagsFromString(PbString* text);
IN_API PB_NEW(PbString) inTcpFlagsToString(int64_t flags);
