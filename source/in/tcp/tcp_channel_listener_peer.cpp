#include <in/in_tcp_channel_listener_peer.h>

#include "base/peer.hpp"

namespace in {

struct TcpListenerFunctions {
    InPeerHaltFunc halt;
    InPeerTraceCompleteAnchorFunc traceCompleteAnchor;
    InTcpListenerPeerConfigurationFunc configuration;
    SignalFunctions error;
    SignalFunctions mapped;
    InTcpPeerMappedLocalAddressFunc mappedLocalAddress;
    InTcpPeerListenFunc listen;
    AlertFunctions listenAlertable;
};

}  // namespace in

struct InTcpChannelListenerPeer : in::Peer<InTcpChannelListenerPeer, in::TcpListenerFunctions> {
    using Peer::Peer;
};
PB_DEFINE_CLASS(InTcpChannelListenerPeer, inTcpChannelListenerPeer, IN_TCP_CHANNEL_LISTENER_PEER);

bool inTcpChannelListenerPeerError(InTcpChannelListenerPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.error.asserted(peer->backend);
}

void inTcpChannelListenerPeerErrorAddSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.add(peer->backend, signalable);
}

void inTcpChannelListenerPeerErrorDelSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.del(peer->backend, signalable);
}

bool inTcpChannelListenerPeerMapped(InTcpChannelListenerPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.mapped.asserted(peer->backend);
}

void inTcpChannelListenerPeerMappedAddSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.mapped.add(peer->backend, signalable);
}

void inTcpChannelListenerPeerMappedDelSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.mapped.del(peer->backend, signalable);
}

void inTcpChannelListenerPeerListenAddAlertable(InTcpChannelListenerPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.listenAlertable.add(peer->backend, alertable);
}

void inTcpChannelListenerPeerListenDelAlertable(InTcpChannelListenerPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.listenAlertable.del(peer->backend, alertable);
}

PB_NEW(InTcpChannelListenerPeer) inTcpChannelListenerPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InTcpListenerPeerConfigurationFunc configurationFunc, InPeerStateFunc errorFunc,
    InPeerSignalableFunc errorAddSignalableFunc, InPeerSignalableFunc errorDelSignalableFunc,
    InPeerStateFunc mappedFunc, InPeerSignalableFunc mappedAddSignalableFunc,
    InPeerSignalableFunc mappedDelSignalableFunc, InTcpPeerMappedLocalAddressFunc mappedLocalAddressFunc,
    InTcpPeerListenFunc listenFunc, InPeerAlertableFunc listenAddAlertableFunc,
    InPeerAlertableFunc listenDelAlertableFunc) {
    const InTcpChannelListenerPeer::Functions functions = {
        .halt = IN_PEER_FUNC(halt),
        .traceCompleteAnchor = IN_PEER_FUNC(traceCompleteAnchor),
        .configuration = IN_PEER_FUNC(configuration),
        .error = IN_PEER_SIGNAL(error),
        .mapped = IN_PEER_SIGNAL(mapped),
        .mappedLocalAddress = IN_PEER_FUNC(mappedLocalAddress),
        .listen = IN_PEER_FUNC(listen),
        .listenAlertable = IN_PEER_ALERT(listen),
    };
    return pb::make<InTcpChannelListenerPeer>(backend, functions);
}

void inTcpChannelListenerPeerTraceCompleteAnchor(InTcpChannelListenerPeer* peer, TrAnchor* anchor) {
    PB_ASSERT(peer);
    peer->functions.traceCompleteAnchor(peer->backend, anchor);
}

void inTcpChannelListenerPeerConfiguration(InTcpChannelListenerPeer* peer, InStack** stack, InTcpAddress** localAddress,
                                           int64_t* flags) {
    PB_ASSERT(peer);
    peer->functions.configuration(peer->backend, stack, localAddress, flags);
}

PB_NEW(InTcpAddress) inTcpChannelListenerPeerMappedLocalAddress(InTcpChannelListenerPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.mappedLocalAddress(peer->backend);
}

PB_NEW(InTcpChannelProposalPeer) inTcpChannelListenerPeerListen(InTcpChannelListenerPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.listen(peer->backend);
}
