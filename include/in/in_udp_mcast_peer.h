/// The backend of one multicast receiver. Each operation calls the function of its name, and means what it does in
/// in_udp_mcast.h.
#pragma once

#include <in/in_nw_interface.h>
#include <in/in_udp_channel_peer.h>

// Lets a multicast receiver run on a backend object and its functions, in the same way as the UDP
// channel's peer but for receiving alone: there is no sending and no mapped address. The
// configuration names the network interface as well as the address. A caller drains datagrams
// until a receive gives false, then relies on an alertable to learn of more, and on a signalable
// to learn of an error.
PB_DECLARE_CLASS(IN_API, InUdpMcastPeer, inUdpMcastPeer);

/// Each result may be null; otherwise the caller's reference is replaced.
typedef void (*InUdpMcastPeerConfigurationFunc)(PbObj* backend, InStack** stack, InNwInterface** interface,
                                                InUdpAddress** address, int64_t* flags);

// The receive function has the same type as a UDP channel's, so one implementation can serve both
// kinds of peer if its backend object suits both.
IN_API PB_NEW(InUdpMcastPeer) inUdpMcastPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InUdpMcastPeerConfigurationFunc configurationFunc, InPeerStateFunc errorFunc,
    InPeerSignalableFunc errorAddSignalableFunc, InPeerSignalableFunc errorDelSignalableFunc,
    InUdpPeerReceiveBytesFunc receiveBytesFunc, InPeerAlertableFunc receiveAddAlertableFunc,
    InPeerAlertableFunc receiveDelAlertableFunc);

IN_API void inUdpMcastPeerTraceCompleteAnchor(InUdpMcastPeer* peer, TrAnchor* anchor);
IN_API void inUdpMcastPeerConfiguration(InUdpMcastPeer* peer, InStack** stack, InNwInterface** interface,
                                        InUdpAddress** address, int64_t* flags);

IN_API bool inUdpMcastPeerError(InUdpMcastPeer* peer);
IN_API void inUdpMcastPeerErrorAddSignalable(InUdpMcastPeer* peer, PbSignalable* signalable);
IN_API void inUdpMcastPeerErrorDelSignalable(InUdpMcastPeer* peer, PbSignalable* signalable);

// The address given back is the datagram's sender; the group's own address comes from the
// configuration.
IN_API bool inUdpMcastPeerReceiveBytes(InUdpMcastPeer* peer, InUdpAddress** remoteAddress, uint8_t* bytes,
                                       int64_t maxByteCount, int64_t* bytesReceived);
IN_API void inUdpMcastPeerReceiveAddAlertable(InUdpMcastPeer* peer, PbAlertable* alertable);
IN_API void inUdpMcastPeerReceiveDelAlertable(InUdpMcastPeer* peer, PbAlertable* alertable);
