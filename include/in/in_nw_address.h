/// A layer-2 address of an interface. MAC addresses are the only type.
#pragma once

#include <in/in_nw_mac_address.h>
#include <pb/pb_store.h>

enum { IN_NW_ADDRESS_TYPE_MAC = 0 };
#define IN_NW_ADDRESS_TYPE_OK(type) ((type) == IN_NW_ADDRESS_TYPE_MAC)

/// The type with that name or number, or -1.
IN_API int64_t inNwAddressTypeFromString(PbString* text);
IN_API PB_NEW(PbString) inNwAddressTypeToString(int64_t at);

PB_DECLARE_CLASS(IN_API, InNwAddress, inNwAddress);

IN_API PB_NEW(InNwAddress) inNwAddressCreateMac(InNwMacAddress* mac);

IN_API int64_t inNwAddressType(InNwAddress* address);
IN_API PB_NEW(InNwMacAddress) inNwAddressMac(InNwAddress* address);
IN_API bool inNwAddressHasMac(InNwAddress* address);

/// The keys are "type" and "mac"; restoring needs both.
IN_API PB_NEW(PbStore) inNwAddressStore(InNwAddress* address);
IN_API PB_NEW(InNwAddress) inNwAddressTryRestore(PbStore* store);
