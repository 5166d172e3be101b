/// A network such as 10.0.0.0/8, or a single address when it has no prefix length (-1); a copy-on-write value.
#pragma once

#include <in/in_address.h>

PB_DECLARE_CLASS(IN_API, InNetwork, inNetwork);

/// The address's bits behind the prefix are cleared.
IN_API PB_NEW(InNetwork) inNetworkCreate(InAddress* address, int64_t prefixLength);
IN_API PB_NEW(InNetwork) inNetworkCreateFrom(InNetwork* source);
IN_API PB_NEW(InNetwork) inNetworkTryCreateFromString(PbString* text);

IN_API PB_NEW(InAddress) inNetworkAddress(InNetwork* network);
IN_API int64_t inNetworkPrefixLength(InNetwork* network);
IN_API bool inNetworkHasPrefixLength(InNetwork* network);
IN_API void inNetworkSetAddressAndPrefixLength(InNetwork** network, InAddress* address, int64_t prefixLength);

/// A network with the prefix length 0 contains the addresses of both versions.
IN_API bool inNetworkContainsAddress(InNetwork* network, InAddress* address);
IN_API bool inNetworkContainsNetwork(InNetwork* network, InNetwork* contained);
