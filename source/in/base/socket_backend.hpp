#pragma once

#include <in/in_qos_stack.h>
#include <in/in_stack.h>
#include <unix/unix.h>
#include <tr/cxx/stream.hpp>

#include "base/peer.hpp"

namespace in {

/// The base of a backend that owns a bound socket, with the peer functions that all of these have in common.
/// `Address` is InTcpAddress or InUdpAddress.
template <class T, class Address>
struct SocketBackend : Backend<T> {
    SocketBackend(const char* traceName, InStack* stack, InQosStack* qosStack, int64_t flags, TrAnchor* anchor)
        : trace(traceName, anchor), stack(stack), qosStack(qosStack), flags(flags) {}

    void traceCompleteAnchor(TrAnchor* anchor) { trace.complete(anchor); }

    void localConfiguration(InStack** stackResult, Address** localAddressResult, int64_t* flagsResult) {
        pb::giveOut(stackResult, stack);
        pb::giveOut(localAddressResult, localAddress);
        pb::giveOut(flagsResult, flags);
    }

    bool socketError() { return unixFilePollError(file); }
    void socketErrorAddSignalable(PbSignalable* signalable) { unixFilePollErrorAddSignalable(file, signalable); }
    void socketErrorDelSignalable(PbSignalable* signalable) { unixFilePollErrorDelSignalable(file, signalable); }

    void readableAddAlertable(PbAlertable* alertable) { unixFilePollReadAddAlertable(file, alertable); }
    void readableDelAlertable(PbAlertable* alertable) { unixFilePollReadDelAlertable(file, alertable); }

    // A plain socket is seen from outside as it is.
    bool mapped() { return true; }
    void mappedAddSignalable(PbSignalable* signalable) { pb___SignalableSignal(signalable); }
    void mappedDelSignalable(PbSignalable*) {}
    PB_NEW(Address) mappedLocalAddress() { return localAddress; }

    const tr::Stream trace;
    const Ref<InStack> stack;
    const Ref<InQosStack> qosStack;
    const int64_t flags;

    // Set before the peer is made, and constant from then on.
    Ref<Address> localAddress;
    Ref<UnixFile> file;
};

}  // namespace in
