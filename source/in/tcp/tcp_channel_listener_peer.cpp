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

// clang-format off
IN_DEFINE_PEER_SIGNAL(InTcpChannelListenerPeer, inTcpChannelListenerPeerError, inTcpChannelListenerPeerErrorAddSignalable, inTcpChannelListenerPeerErrorDelSignalable, error);
IN_DEFINE_PEER_SIGNAL(InTcpChannelListenerPeer, inTcpChannelListenerPeerMapped, inTcpChannelListenerPeerMappedAddSignalable, inTcpChannelListenerPeerMappedDelSignalable, mapped);
IN_DEFINE_PEER_ALERT(InTcpChannelListenerPeer, inTcpChannelListenerPeerListenAddAlertable, inTcpChannelListenerPeerListenDelAlertable, listenAlertable);
// clang-format on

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
