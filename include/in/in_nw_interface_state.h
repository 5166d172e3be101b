/// What is known about an interface at one moment; a copy-on-write value. An unknown number is -1. Addresses and
/// networks are sets in ascending order.
#pragma once

#include <in/in_network.h>
#include <in/in_nw_address.h>

enum { IN_NW_INTERFACE_STATUS_DOWN = 0, IN_NW_INTERFACE_STATUS_UP = 1 };
#define IN_NW_INTERFACE_STATUS_OK(status) \
    ((status) == IN_NW_INTERFACE_STATUS_DOWN || (status) == IN_NW_INTERFACE_STATUS_UP)

/// The status with that name or number, or -1.
IN_API int64_t inNwInterfaceStatusFromString(PbString* text);
IN_API PB_NEW(PbString) inNwInterfaceStatusToString(int64_t status);

/// Stored and restored, but never set for an interface of Linux.
enum {
    IN_NW_INTERFACE_FLAG_CANNOT_SET_STATUS = 0x1,
    IN_NW_INTERFACE_FLAG_HIDE = 0x2,
};

IN_API int64_t inNwInterfaceFlagsNormalize(int64_t flags);
IN_API int64_t inNwInterfaceFlagsFromString(PbString* text);
IN_API PB_NEW(PbString) inNwInterfaceFlagsToString(int64_t flags);

PB_DECLARE_CLASS(IN_API, InNwInterfaceState, inNwInterfaceState);

IN_API PB_NEW(InNwInterfaceState) inNwInterfaceStateCreate(void);
IN_API PB_NEW(InNwInterfaceState) inNwInterfaceStateCreateFrom(InNwInterfaceState* source);
IN_API PB_NEW(PbStore) inNwInterfaceStateStore(InNwInterfaceState* state);
/// Passes over whatever is not valid.
IN_API PB_NEW(InNwInterfaceState) inNwInterfaceStateRestore(PbStore* store);

/// The interface has disappeared, and this state is its last.
IN_API bool inNwInterfaceStateEnd(InNwInterfaceState* state);
IN_API void inNwInterfaceStateSetEnd(InNwInterfaceState** state, bool end);

IN_API PB_NEW(PbString) inNwInterfaceStateDisplayName(InNwInterfaceState* state);
IN_API bool inNwInterfaceStateHasDisplayName(InNwInterfaceState* state);
IN_API void inNwInterfaceStateSetDisplayName(InNwInterfaceState** state, PbString* displayName);
IN_API void inNwInterfaceStateDelDisplayName(InNwInterfaceState** state);

IN_API int64_t inNwInterfaceStateStatus(InNwInterfaceState* state);
IN_API bool inNwInterfaceStateHasStatus(InNwInterfaceState* state);
IN_API void inNwInterfaceStateSetStatus(InNwInterfaceState** state, int64_t status);
IN_API void inNwInterfaceStateDelStatus(InNwInterfaceState** state);

IN_API int64_t inNwInterfaceStateFlags(InNwInterfaceState* state);
IN_API void inNwInterfaceStateSetFlags(InNwInterfaceState** state, int64_t flags);

IN_API PB_NEW(PbVector) inNwInterfaceStateLayer2AddressesVector(InNwInterfaceState* state);
IN_API int64_t inNwInterfaceStateLayer2AddressesLength(InNwInterfaceState* state);
IN_API PB_NEW(InNwAddress) inNwInterfaceStateLayer2AddressAt(InNwInterfaceState* state, int64_t index);
IN_API bool inNwInterfaceStateLayer2HasAddress(InNwInterfaceState* state, InNwAddress* address);
IN_API void inNwInterfaceStateLayer2SetAddress(InNwInterfaceState** state, InNwAddress* address);
IN_API void inNwInterfaceStateLayer2DelAddress(InNwInterfaceState** state, InNwAddress* address);

IN_API int64_t inNwInterfaceStateLayer2Mtu(InNwInterfaceState* state);
IN_API bool inNwInterfaceStateLayer2HasMtu(InNwInterfaceState* state);
IN_API void inNwInterfaceStateLayer2SetMtu(InNwInterfaceState** state, int64_t mtu);
IN_API void inNwInterfaceStateLayer2DelMtu(InNwInterfaceState** state);

IN_API int64_t inNwInterfaceStateLayer2SpeedReceive(InNwInterfaceState* state);
IN_API bool inNwInterfaceStateLayer2HasSpeedReceive(InNwInterfaceState* state);
IN_API void inNwInterfaceStateLayer2SetSpeedReceive(InNwInterfaceState** state, int64_t bitsPerSecond);
IN_API void inNwInterfaceStateLayer2DelSpeedReceive(InNwInterfaceState** state);

IN_API int64_t inNwInterfaceStateLayer2SpeedTransmit(InNwInterfaceState* state);
IN_API bool inNwInterfaceStateLayer2HasSpeedTransmit(InNwInterfaceState* state);
IN_API void inNwInterfaceStateLayer2SetSpeedTransmit(InNwInterfaceState** state, int64_t bitsPerSecond);
IN_API void inNwInterfaceStateLayer2DelSpeedTransmit(InNwInterfaceState** state);

/// Setting an address that is not unicast aborts.
IN_API PB_NEW(PbVector) inNwInterfaceStateLayer3UnicastAddressesVector(InNwInterfaceState* state);
IN_API int64_t inNwInterfaceStateLayer3UnicastAddressesLength(InNwInterfaceState* state);
IN_API PB_NEW(InAddress) inNwInterfaceStateLayer3UnicastAddressAt(InNwInterfaceState* state, int64_t index);
IN_API bool inNwInterfaceStateLayer3HasUnicastAddress(InNwInterfaceState* state, InAddress* ina);
IN_API void inNwInterfaceStateLayer3SetUnicastAddress(InNwInterfaceState** state, InAddress* ina);
IN_API void inNwInterfaceStateLayer3DelUnicastAddress(InNwInterfaceState** state, InAddress* ina);

IN_API PB_NEW(PbVector) inNwInterfaceStateLayer3NetworksVector(InNwInterfaceState* state);
IN_API int64_t inNwInterfaceStateLayer3NetworksLength(InNwInterfaceState* state);
IN_API PB_NEW(InNetwork) inNwInterfaceStateLayer3NetworkAt(InNwInterfaceState* state, int64_t index);
IN_API bool inNwInterfaceStateLayer3HasNetwork(InNwInterfaceState* state, InNetwork* network);
IN_API void inNwInterfaceStateLayer3SetNetwork(InNwInterfaceState** state, InNetwork* network);
IN_API void inNwInterfaceStateLayer3DelNetwork(InNwInterfaceState** state, InNetwork* network);
