/// The flags of a UDP channel.
#pragma once

#include <in/in_module.h>

enum {
    IN_UDP_FLAGS_NONE = 0,
    IN_UDP_FLAG_NO_RECEIVE = 0x1,  ///< The channel only sends.
};

IN_API int64_t inUdpFlagsNormalize(int64_t flags);
IN_API int64_t inUdpFlagsFromString(PbString* text);
IN_API PB_NEW(PbString) inUdpFlagsToString(int64_t flags);
