/// The backend of one listening socket. Each operation calls the function of its name, and means what it does in
/// in_tcp_channel_listener.h.
#pragma once

#include <in/in_tcp_channel_proposal_peer.h>

PB_DECLARE_CLASS(IN_API, InTcpChannelListenerPeer, inTcpChannelListenerPeer);

/// Each result may be null; otherwise the caller's reference is replaced.
typedef void (*InTcpListenerPeerConfigurationFunc)(PbObj* backend, InStack** stack, InTcpAddress** localAddress,
                                                   int64_t* flags);
/// Takes one pending connection, without blocking; null if there is none or it could not be taken.
typedef PB_NEW(InTcpChannelProposalPeer) (*InTcpPeerListenFunc)(PbObj* backend);

IN_API PB_NEW(InTcpChannelListenerPeer) inTcpChannelListenerPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InTcpListenerPeerConfigurationFunc configurationFunc, InPeerStateFunc errorFunc,
    InPeerSignalableFunc errorAddSignalableFunc, InPeerSignalableFunc errorDelSignalableFunc,
    InPeerStateFunc mappedFunc, InPeerSignalableFunc mappedAddSignalableFunc,
    InPeerSignalableFunc mappedDelSignalableFunc, InTcpPeerMappedLocalAddressFunc mappedLocalAddressFunc,
    InTcpPeerListenFunc listenFunc, InPeerAlertableFunc listenAddAlertableFunc,
    InPeerAlertableFunc listenDelAlertableFunc);

IN_API void inTcpChannelListenerPeerTraceCompleteAnchor(InTcpChannelListenerPeer* peer, TrAnchor* anchor);
IN_API void inTcpChannelListenerPeerConfiguration(InTcpChannelListenerPeer* peer, InStack** stack,
                                                  InTcpAddress** localAddress, int64_t* flags);

IN_API bool inTcpChannelListenerPeerError(InTcpChannelListenerPeer* peer);
IN_API void inTcpChannelListenerPeerErrorAddSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable);
IN_API void inTcpChannelListenerPeerErrorDelSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable);

IN_API bool inTcpChannelListenerPeerMapped(InTcpChannelListenerPeer* peer);
IN_API void inTcpChannelListenerPeerMappedAddSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable);
IN_API void inTcpChannelListenerPeerMappedDelSignalable(InTcpChannelListenerPeer* peer, PbSignalable* signalable);
IN_API PB_NEW(InTcpAddress) inTcpChannelListenerPeerMappedLocalAddress(InTcpChannelListenerPeer* peer);

IN_API PB_NEW(InTcpChannelProposalPeer) inTcpChannelListenerPeerListen(InTcpChannelListenerPeer* peer);
IN_API void inTcpChannelListenerPeerListenAddAlertable(InTcpChannelListenerPeer* peer, PbAlertable* alertable);
IN_API void inTcpChannelListenerPeerListenDelAlertable(InTcpChannelListenerPeer* peer, PbAlertable* alertable);
