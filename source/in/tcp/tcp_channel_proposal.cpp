#include <in/in_tcp_channel_proposal.h>

#include "base/transport.hpp"
#include "tcp/tcp_trace.hpp"

struct InTcpChannelProposal : in::Transport<InTcpChannelProposal, InTcpChannelProposalPeer, InTcpAddress> {
    using Transport::Transport;

    Ref<InTcpAddress> remoteAddress;
};
PB_DEFINE_CLASS(InTcpChannelProposal, inTcpChannelProposal, IN_TCP_CHANNEL_PROPOSAL);

void inTcpChannelProposalTraceCompleteAnchor(InTcpChannelProposal* self, TrAnchor* anchor) {
    PB_ASSERT(self);
    self->trace.complete(anchor);
}

IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalStack, PB_NEW(InStack), stack);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalQosStack, PB_NEW(InQosStack), qosStack);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalHasQosStack, bool, qosStack);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalMapStack, PB_NEW(InMapStack), mapStack);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalHasMapStack, bool, mapStack);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalFilter, PB_NEW(InFilter), filter);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalHasFilter, bool, filter);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalPeer, PB_NEW(InTcpChannelProposalPeer), peer);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalLocalAddress, PB_NEW(InTcpAddress), localAddress);
IN_DEFINE_GETTER(InTcpChannelProposal, inTcpChannelProposalFlags, int64_t, flags);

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
