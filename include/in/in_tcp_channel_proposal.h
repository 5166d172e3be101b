/// An incoming TCP connection that has passed its listener's filter. Releasing it unaccepted closes the connection.
#pragma once

#include <in/in_tcp_channel.h>
#include <in/in_tcp_channel_proposal_peer.h>

PB_DECLARE_CLASS(IN_API, InTcpChannelProposal, inTcpChannelProposal);

/// Null if the filter refuses the remote address. The QoS stack, map stack, filter and anchor may be null.
IN_API PB_NEW(InTcpChannelProposal) in___TcpChannelProposalTryCreateWithPeer(InStack* stack, InQosStack* qosStack,
                                                                             InMapStack* mapStack, InFilter* filter,
                                                                             InTcpChannelProposalPeer* peer,
                                                                             TrAnchor* anchor);
IN_API void inTcpChannelProposalTraceCompleteAnchor(InTcpChannelProposal* proposal, TrAnchor* anchor);

IN_API PB_NEW(InStack) inTcpChannelProposalStack(InTcpChannelProposal* proposal);
IN_API PB_NEW(InQosStack) inTcpChannelProposalQosStack(InTcpChannelProposal* proposal);
IN_API bool inTcpChannelProposalHasQosStack(InTcpChannelProposal* proposal);
IN_API PB_NEW(InMapStack) inTcpChannelProposalMapStack(InTcpChannelProposal* proposal);
IN_API bool inTcpChannelProposalHasMapStack(InTcpChannelProposal* proposal);
IN_API PB_NEW(InFilter) inTcpChannelProposalFilter(InTcpChannelProposal* proposal);
IN_API bool inTcpChannelProposalHasFilter(InTcpChannelProposal* proposal);
IN_API PB_NEW(InTcpChannelProposalPeer) inTcpChannelProposalPeer(InTcpChannelProposal* proposal);
IN_API PB_NEW(InTcpAddress) inTcpChannelProposalLocalAddress(InTcpChannelProposal* proposal);
IN_API PB_NEW(InTcpAddress) inTcpChannelProposalRemoteAddress(InTcpChannelProposal* proposal);
IN_API int64_t inTcpChannelProposalFlags(InTcpChannelProposal* proposal);

/// The channel, with the listener's flags; null if it cannot be set up, and for every call but the first.
IN_API PB_NEW(InTcpChannel) inTcpChannelProposalAccept(InTcpChannelProposal* proposal);
