/// How a static mapping job ended.
#pragma once

#include <in/in_module.h>

enum {
    IN_MAP_STATIC_MAP_RESULT_MAPPED = 0,
    IN_MAP_STATIC_MAP_RESULT_ERROR_HOST = 1,                ///< The options name no host.
    IN_MAP_STATIC_MAP_RESULT_ERROR_DNS = 2,                 ///< Looking it up failed.
    IN_MAP_STATIC_MAP_RESULT_ERROR_IN_ADDRESS_VERSION = 3,  ///< It has no address of the local address's version.
    IN_MAP_STATIC_MAP_RESULT_ERROR_PORT = 4,                ///< There are port mappings, but none for the local port.
};
#define IN_MAP_STATIC_MAP_RESULT_OK(mr) \
    ((mr) >= IN_MAP_STATIC_MAP_RESULT_MAPPED && (mr) <= IN_MAP_STATIC_MAP_RESULT_ERROR_PORT)

/// The result with that name or number, or -1.
IN_API int64_t inMapStaticMapResultFromString(PbString* text);
IN_API PB_NEW(PbString) inMapStaticMapResultToString(int64_t mr);
