#include <in/in_tcp_channel_proposal_peer.h>

#include "base/peer.hpp"

namespace in {

struct TcpProposalFunctions {
    InPeerHaltFunc halt;
    InPeerTraceCompleteAnchorFunc traceCompleteAnchor;
    InTcpPeerConfigurationFunc configuration;
    InTcpPeerAcceptFunc accept;
};

}  // namespace in

struct InTcpChannelProposalPeer : in::Peer<InTcpChannelProposalPeer, in::TcpProposalFunctions> {
    using Peer::Peer;
};
PB_DEFINE_CLASS(InTcpChannelProposalPeer, inTcpChannelProposalPeer, IN_TCP_CHANNEL_PROPOSAL_PEER);

PB_NEW(InTcpChannelProposalPeer) inTcpChannelProposalPeerCreate(PbObj* backend, InPeerHaltFunc haltFunc,
                                                                InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
                                                                InTcpPeerConfigurationFunc configurationFunc,
                                                                InTcpPeerAcceptFunc acceptFunc) {
    const InTcpChannelProposalPeer::Functions functions = {
        .halt = IN_PEER_FUNC(halt),
        .traceCompleteAnchor = IN_PEER_FUNC(traceCompleteAnchor),
        .configuration = IN_PEER_FUNC(configuration),
        .accept = IN_PEER_FUNC(accept),
    };
    return pb::make<InTcpChannelProposalPeer>(backend, functions);
}

void inTcpChannelProposalPeerTraceCompleteAnchor(InTcpChannelProposalPeer* peer, TrAnchor* anchor) {
    PB_ASSERT(peer);
    peer->functions.traceCompleteAnchor(peer->backend, anchor);
}

void inTcpChannelProposalPeerConfiguration(InTcpChannelProposalPeer* peer, InStack** stack, InTcpAddress** localAddress,
                                           InTcpAddress** remoteAddress, int64_t* flags) {
    PB_ASSERT(peer);
    peer->functions.configuration(peer->backend, stack, localAddress, remoteAddress, flags);
}

PB_NEW(InTcpChannelPeer) inTcpChannelProposalPeerAccept(InTcpChannelProposalPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.accept(peer->backend);
}
