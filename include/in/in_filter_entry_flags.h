/// How a filter entry's host is turned into addresses. Any combination is valid.
#pragma once

#include <in/in_module.h>

enum {
    IN_FILTER_ENTRY_FLAG_ADDRESS = 0x1,              ///< The host is a literal address.
    IN_FILTER_ENTRY_FLAG_DNS_QUERY_ADDRESSES = 0x2,  ///< The host's addresses are looked up.
    IN_FILTER_ENTRY_FLAG_DNS_QUERY_SRV = 0x4,        ///< So are the targets of each service "<prefix>.<host>".
};

IN_API int64_t inFilterEntryFlagsNormalize(int64_t flags);
IN_API int64_t inFilterEntryFlagsFromString(PbString* text);
IN_API PB_NEW(PbString) inFilterEntryFlagsToString(int64_t flags);
