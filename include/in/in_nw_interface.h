/// One network interface of the operating system, whose state is polled every five seconds. Handles come from the
/// table in <in/in_nw_interfaces.h>; an interface that disappears and comes back gets a new one.
#pragma once

#include <in/in_nw_interface_state.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(IN_API, InNwInterface, inNwInterface);

IN_API void inNwInterfaceTraceCompleteAnchor(InNwInterface* interface, TrAnchor* anchor);

/// The name that the operating system knows it by.
IN_API PB_NEW(PbString) inNwInterfaceIdentifier(InNwInterface* interface);
IN_API PB_NEW(InNwInterfaceState) inNwInterfaceState(InNwInterface* interface);

/// Fires once, when the state changes.
IN_API void inNwInterfaceUpdateAddSignalable(InNwInterface* interface, PbSignalable* signalable);
IN_API void inNwInterfaceUpdateDelSignalable(InNwInterface* interface, PbSignalable* signalable);

// These wait for the kernel. All of them fail once the interface has ended.

/// True if the interface has the status afterwards. The state shows it from the next poll on.
IN_API bool in___NwInterfaceTrySetStatus(InNwInterface* interface, int64_t status);
/// The network gives the prefix length, and must contain the address. An IPv4 address is announced by ARP.
IN_API bool in___NwInterfaceTrySetLayer3UnicastAddress(InNwInterface* interface, InAddress* inAddress,
                                                       InNetwork* optionalInNetwork);
/// True if the address is gone afterwards, or was never there.
IN_API bool in___NwInterfaceTryDelLayer3UnicastAddress(InNwInterface* interface, InAddress* inAddress);
/// The index, which may be null, becomes -1 on failure.
IN_API bool in___NwInterfaceTryResolveInterfaceIndex(InNwInterface* interface, int64_t* index);
