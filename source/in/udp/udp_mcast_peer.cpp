#include <in/in_udp_mcast_peer.h>

#include "base/peer.hpp"

namespace in {

struct UdpMcastFunctions {
    InPeerHaltFunc halt;
    InPeerTraceCompleteAnchorFunc traceCompleteAnchor;
    InUdpMcastPeerConfigurationFunc configuration;
    SignalFunctions error;
    InUdpPeerReceiveBytesFunc receiveBytes;
    AlertFunctions receive;
};

}  // namespace in

struct InUdpMcastPeer : in::Peer<InUdpMcastPeer, in::UdpMcastFunctions> {
    using Peer::Peer;
};
PB_DEFINE_CLASS(InUdpMcastPeer, inUdpMcastPeer, IN_UDP_MCAST_PEER);

bool inUdpMcastPeerError(InUdpMcastPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.error.asserted(peer->backend);
}

void inUdpMcastPeerErrorAddSignalable(InUdpMcastPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.add(peer->backend, signalable);
}

void inUdpMcastPeerErrorDelSignalable(InUdpMcastPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.del(peer->backend, signalable);
}

void inUdpMcastPeerReceiveAddAlertable(InUdpMcastPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.receive.add(peer->backend, alertable);
}

void inUdpMcastPeerReceiveDelAlertable(InUdpMcastPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.receive.del(peer->backend, alertable);
}

PB_NEW(InUdpMcastPeer) inUdpMcastPeerCreate(PbObj* backend, InPeerHaltFunc haltFunc,
                                            InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
                                            InUdpMcastPeerConfigurationFunc configurationFunc,
                                            InPeerStateFunc errorFunc, InPeerSignalableFunc errorAddSignalableFunc,
                                            InPeerSignalableFunc errorDelSignalableFunc,
                                            InUdpPeerReceiveBytesFunc receiveBytesFunc,
                                            InPeerAlertableFunc receiveAddAlertableFunc,
                                            InPeerAlertableFunc receiveDelAlertableFunc) {
    const InUdpMcastPeer::Functions functions = {
        .halt = IN_PEER_FUNC(halt),
        .traceCompleteAnchor = IN_PEER_FUNC(traceCompleteAnchor),
        .configuration = IN_PEER_FUNC(configuration),
        .error = IN_PEER_SIGNAL(error),
        .receiveBytes = IN_PEER_FUNC(receiveBytes),
        .receive = IN_PEER_ALERT(receive),
    };
    return pb::make<InUdpMcastPeer>(backend, functions);
}

void inUdpMcastPeerTraceCompleteAnchor(InUdpMcastPeer* peer, TrAnchor* anchor) {
    PB_ASSERT(peer);
    peer->functions.traceCompleteAnchor(peer->backend, anchor);
}

void inUdpMcastPeerConfiguration(InUdpMcastPeer* peer, InStack** stack, InNwInterface** interface,
                                 InUdpAddress** address, int64_t* flags) {
    PB_ASSERT(peer);
    peer->functions.configuration(peer->backend, stack, interface, address, flags);
}

bool inUdpMcastPeerReceiveBytes(InUdpMcastPeer* peer, InUdpAddress** remoteAddress, uint8_t* bytes,
                                int64_t maxByteCount, int64_t* bytesReceived) {
    PB_ASSERT(peer);
    return peer->functions.receiveBytes(peer->backend, remoteAddress, bytes, maxByteCount, bytesReceived);
}
