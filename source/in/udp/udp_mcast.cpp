#include <in/in_udp_mcast.h>

#include "udp/udp_trace.hpp"
#include "udp/udp_transport.hpp"
#include "udp/udp_unix.hpp"

/// Its local address is the group's.
struct InUdpMcast : in::UdpTransport<InUdpMcast, InUdpMcastPeer, inUdpMcastPeerError, inUdpMcastPeerReceiveBytes> {
    static constexpr const char* receivedText = "[inUdpMcastReceiveBytes()] bytesReceived: %i, remoteAddress: %o";
    static constexpr const char* filteredText = "[inUdpMcastReceiveBytes()] inFilterCheckUdpAddress(): false";

    using UdpTransport::UdpTransport;
    ~InUdpMcast();

    Ref<InNwInterface> interface;
};
PB_DEFINE_CLASS(InUdpMcast, inUdpMcast, IN_UDP_MCAST);

IN_DEFINE_GETTER(InUdpMcast, inUdpMcastStack, PB_NEW(InStack), stack);
IN_DEFINE_GETTER(InUdpMcast, inUdpMcastFilter, PB_NEW(InFilter), filter);
IN_DEFINE_GETTER(InUdpMcast, inUdpMcastHasFilter, bool, filter);
IN_DEFINE_GETTER(InUdpMcast, inUdpMcastPeer, PB_NEW(InUdpMcastPeer), peer);
IN_DEFINE_GETTER(InUdpMcast, inUdpMcastInterface, PB_NEW(InNwInterface), interface);
IN_DEFINE_GETTER(InUdpMcast, inUdpMcastAddress, PB_NEW(InUdpAddress), localAddress);
IN_DEFINE_GETTER(InUdpMcast, inUdpMcastFlags, int64_t, flags);
bool inUdpMcastError(InUdpMcast* self) {
    PB_ASSERT(self);
    return inUdpMcastPeerError(self->peer);
}

void inUdpMcastErrorAddSignalable(InUdpMcast* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inUdpMcastPeerErrorAddSignalable(self->peer, signalable);
}

void inUdpMcastErrorDelSignalable(InUdpMcast* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inUdpMcastPeerErrorDelSignalable(self->peer, signalable);
}

void inUdpMcastReceiveAddAlertable(InUdpMcast* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inUdpMcastPeerReceiveAddAlertable(self->peer, alertable);
}

void inUdpMcastReceiveDelAlertable(InUdpMcast* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inUdpMcastPeerReceiveDelAlertable(self->peer, alertable);
}

InUdpMcast::~InUdpMcast() {
    if (!peer) {
        return;
    }
    const bool error = inUdpMcastPeerError(peer);
    if (error) {
        trStreamSetNotable(trace);
    }
    trace.text("[in___UdpMcastFreeFunc()] error: %b", error);
}

PB_NEW(InUdpMcast) inUdpMcastTryCreate(InStack* stack, InFilter* filter, InUdpAddress* address, int64_t flags,
                                       TrAnchor* anchor) {
    PB_ASSERT(stack);
    PB_ASSERT(address);
    PB_ASSERT_AS(inAddressIsMulticast(Ref(inUdpAddressAddress(address))), "inAddressIsMulticast( ina )");
    PB_ASSERT_AS(!(flags & IN_UDP_FLAG_NO_RECEIVE), "!( inUdpFlagsNormalize( flags ) & IN_UDP_FLAG_NO_RECEIVE )");
    Ref mcast = pb::make<InUdpMcast>("IN_UDP_MCAST", in::Stacks{.stack = stack, .filter = filter}, anchor);
    const tr::Stream& trace = mcast->trace;

    mcast->peer = in::tryCreateUnixMcast(stack, address, inUdpFlagsNormalize(flags), trace.anchor(TR_ANCHOR_BACKEND));
    if (!mcast->peer) {
        trace.failure("[inUdpMcastTryCreate()] in___UdpMcastUnixTryCreate(): null");
        return nullptr;
    }
    inUdpMcastPeerConfiguration(mcast->peer, nullptr, mcast->interface.slot(), mcast->localAddress.slot(),
                                &mcast->flags);
    in::traceUdpSocket(trace, "inMcastUdpAddress", mcast->localAddress, mcast->flags);
    return mcast;
}

void inUdpMcastTraceCompleteAnchor(InUdpMcast* mcast, TrAnchor* anchor) {
    PB_ASSERT(mcast);
    mcast->trace.complete(anchor);
}

PB_NEW(InUdpPacket) inUdpMcastReceive(InUdpMcast* mcast, int64_t optionalMaxByteCount) {
    PB_ASSERT(mcast);
    return mcast->receive(optionalMaxByteCount);
}

bool inUdpMcastReceiveBytes(InUdpMcast* mcast, InUdpAddress** remoteAddress, uint8_t* bytes, int64_t byteCount,
                            int64_t* bytesReceived) {
    PB_ASSERT(mcast);
    return mcast->receiveBytes(remoteAddress, bytes, byteCount, bytesReceived);
}
