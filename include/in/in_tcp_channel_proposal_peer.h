/// The backend of an incoming TCP connection that is not accepted yet. Each operation calls the function of its name.
#pragma once

#include <in/in_tcp_channel_peer.h>

PB_DECLARE_CLASS(IN_API, InTcpChannelProposalPeer, inTcpChannelProposalPeer);

/// Gives a channel peer once at most. A backend that is freed without having given one closes the connection.
typedef PB_NEW(InTcpChannelPeer) (*InTcpPeerAcceptFunc)(PbObj* backend);

IN_API PB_NEW(InTcpChannelProposalPeer) inTcpChannelProposalPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InTcpPeerConfigurationFunc configurationFunc, InTcpPeerAcceptFunc acceptFunc);

IN_API void inTcpChannelProposalPeerTraceCompleteAnchor(InTcpChannelProposalPeer* peer, TrAnchor* anchor);
IN_API void inTcpChannelProposalPeerConfiguration(InTcpChannelProposalPeer* peer, InStack** stack,
                                                  InTcpAddress** localAddress, InTcpAddress** remoteAddress,
                                                  int64_t* flags);
IN_API PB_NEW(InTcpChannelPeer) inTcpChannelProposalPeerAccept(InTcpChannelProposalPeer* peer);
