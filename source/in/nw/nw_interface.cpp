#include <in/in_nw_interface.h>

#include "nw/nw_interface_imp.hpp"

namespace {

in::NwInterfaceImp& imp(InNwInterface* interface) {
    PB_ASSERT(interface);
    return *interface->imp;
}

}  // namespace

PB_DEFINE_CLASS(InNwInterface, inNwInterface, IN_NW_INTERFACE);

void inNwInterfaceTraceCompleteAnchor(InNwInterface* interface, TrAnchor* anchor) {
    imp(interface).trace().complete(anchor);
}

PB_NEW(PbString) inNwInterfaceIdentifier(InNwInterface* interface) {
    return imp(interface).identifier();
}

PB_NEW(InNwInterfaceState) inNwInterfaceState(InNwInterface* interface) {
    return imp(interface).state();
}

void inNwInterfaceUpdateAddSignalable(InNwInterface* interface, PbSignalable* signalable) {
    imp(interface).updateAddSignalable(signalable);
}

void inNwInterfaceUpdateDelSignalable(InNwInterface* interface, PbSignalable* signalable) {
    imp(interface).updateDelSignalable(signalable);
}

bool in___NwInterfaceTrySetStatus(InNwInterface* interface, int64_t status) {
    PB_ASSERT_AS(IN_NW_INTERFACE_STATUS_OK(status), "IN_NW_INTERFACE_STATUS_OK( status )");
    return imp(interface).trySetStatus(status);
}

bool in___NwInterfaceTrySetLayer3UnicastAddress(InNwInterface* interface, InAddress* inAddress,
                                                InNetwork* optionalInNetwork) {
    PB_ASSERT(inAddress);
    PB_ASSERT_AS(!optionalInNetwork || inNetworkContainsAddress(optionalInNetwork, inAddress),
                 "!optionalInNetwork || inNetworkContainsAddress( optionalInNetwork, inAddress )");
    return imp(interface).trySetAddress(inAddress, optionalInNetwork);
}

bool in___NwInterfaceTryDelLayer3UnicastAddress(InNwInterface* interface, InAddress* inAddress) {
    PB_ASSERT(inAddress);
    return imp(interface).tryDelAddress(inAddress);
}

bool in___NwInterfaceTryResolveInterfaceIndex(InNwInterface* interface, int64_t* index) {
    const std::optional resolved = imp(interface).index();
    if (index) {
        *index = resolved.value_or(-1);
    }
    return resolved.has_value();
}
