#include <in/in_tcp_channel_proposal.h>

#include "base/transport.hpp"
#include "tcp/tcp_trace.hpp"

struct InTcpChannelProposal : in::Transport<InTcpChannelProposal, InTcpChannelProposalPeer, InTcpAddress> {
    using Transport::Transport;

    Ref<InTcpAddress> remoteAddress;
};
PB_DEFINE_CLASS(InTcpChannelProposal, inTcpChannelProposal, IN_TCP_CHANNEL_PROPOSAL);

IN_DEFINE_TRANSPORT(InTcpChannelProposal, inTcpChannelProposal, InTcpAddress);

PB_NEW(InTcpChannelProposal) in___TcpChannelProposalTryCreateWithPeer(InStack* stack, InQosStack* qosStack,
                                                                      InMapStack* mapStack, InFilter* filter,
                                                                      InTcpChannelProposalPeer* peer,
                                                                      TrAnchor* anchor) {
    PB_ASSERT(peer);
    Ref proposal = pb::make<InTcpChannelProposal>("IN_TCP_CHANNEL_PROPOSAL",
                                                  in::Stacks{stack, qosStack, mapStack, filter}, anchor);
    proposal->peer = peer;
    inTcpChannelProposalPeerConfiguration(peer, nullptr, proposal->localAddress.slot(), proposal->remoteAddress.slot(),
                                          &proposal->flags);

    const tr::Stream& trace = proposal->trace;
    inTcpChannelProposalPeerTraceCompleteAnchor(peer, trace.anchor(TR_ANCHOR_BACKEND));
    in::traceTcpAddresses(trace, proposal->localAddress, proposal->remoteAddress);
    in::traceTcpFlags(trace, proposal->flags);

    if (filter && !inFilterCheckTcpAddress(filter, proposal->remoteAddress)) {
        trace.failure("[in___TcpChannelProposalTryCreateWithPeer()] inFilterCheckTcpAddress(): false");
        trace.property("inFilteredTcpAddress", "%o", proposal->remoteAddress);
        return nullptr;
    }
    return proposal;
}

PB_NEW(InTcpAddress) inTcpChannelProposalRemoteAddress(InTcpChannelProposal* proposal) {
    PB_ASSERT(proposal);
    return proposal->remoteAddress;
}

PB_NEW(InTcpChannel) inTcpChannelProposalAccept(InTcpChannelProposal* proposal) {
    PB_ASSERT(proposal);
    const Ref peer = inTcpChannelProposalPeerAccept(proposal->peer);
    if (!peer) {
        return nullptr;
    }
    return in___TcpChannelTryCreateWithPeer(proposal->stack, proposal->qosStack, proposal->mapStack, proposal->filter,
                                            peer, proposal->trace.anchor(TR_ANCHOR_SERVES));
}
