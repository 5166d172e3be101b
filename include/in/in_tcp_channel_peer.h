/// The backend of one TCP connection. Each operation calls the function of its name, and means what it does in
/// in_tcp_channel.h. A backend never clears a signal, and never asserts error without end.
#pragma once

#include <in/in_peer.h>
#include <in/in_stack.h>
#include <in/in_tcp_address.h>

PB_DECLARE_CLASS(IN_API, InTcpChannelPeer, inTcpChannelPeer);

/// Each result may be null; otherwise the caller's reference is replaced.
typedef void (*InTcpPeerConfigurationFunc)(PbObj* backend, InStack** stack, InTcpAddress** localAddress,
                                           InTcpAddress** remoteAddress, int64_t* flags);
typedef PB_NEW(InTcpAddress) (*InTcpPeerMappedLocalAddressFunc)(PbObj* backend);
typedef int64_t (*InTcpPeerSendBytesFunc)(PbObj* backend, const uint8_t* bytes, int64_t byteCount);
typedef int64_t (*InTcpPeerReceiveBytesFunc)(PbObj* backend, uint8_t* bytes, int64_t maxByteCount);
typedef void (*InTcpPeerTerminateFunc)(PbObj* backend);

IN_API PB_NEW(InTcpChannelPeer) inTcpChannelPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InTcpPeerConfigurationFunc configurationFunc, InPeerStateFunc endFunc, InPeerSignalableFunc endAddSignalableFunc,
    InPeerSignalableFunc endDelSignalableFunc, InPeerStateFunc errorFunc, InPeerSignalableFunc errorAddSignalableFunc,
    InPeerSignalableFunc errorDelSignalableFunc, InPeerStateFunc mappedFunc,
    InPeerSignalableFunc mappedAddSignalableFunc, InPeerSignalableFunc mappedDelSignalableFunc,
    InTcpPeerMappedLocalAddressFunc mappedLocalAddressFunc, InPeerStateFunc activeFunc,
    InPeerSignalableFunc activeAddSignalableFunc, InPeerSignalableFunc activeDelSignalableFunc,
    InTcpPeerSendBytesFunc sendBytesFunc, InPeerAlertableFunc sendAddAlertableFunc,
    InPeerAlertableFunc sendDelAlertableFunc, InTcpPeerReceiveBytesFunc receiveBytesFunc,
    InPeerAlertableFunc receiveAddAlertableFunc, InPeerAlertableFunc receiveDelAlertableFunc,
    InTcpPeerTerminateFunc terminateFunc);

IN_API void inTcpChannelPeerTraceCompleteAnchor(InTcpChannelPeer* peer, TrAnchor* anchor);
IN_API void inTcpChannelPeerConfiguration(InTcpChannelPeer* peer, InStack** stack, InTcpAddress** localAddress,
                                          InTcpAddress** remoteAddress, int64_t* flags);

IN_API bool inTcpChannelPeerEnd(InTcpChannelPeer* peer);
IN_API void inTcpChannelPeerEndAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);
IN_API void inTcpChannelPeerEndDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);

IN_API bool inTcpChannelPeerError(InTcpChannelPeer* peer);
IN_API void inTcpChannelPeerErrorAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);
IN_API void inTcpChannelPeerErrorDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);

IN_API bool inTcpChannelPeerMapped(InTcpChannelPeer* peer);
IN_API void inTcpChannelPeerMappedAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);
IN_API void inTcpChannelPeerMappedDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);
IN_API PB_NEW(InTcpAddress) inTcpChannelPeerMappedLocalAddress(InTcpChannelPeer* peer);

IN_API bool inTcpChannelPeerActive(InTcpChannelPeer* peer);
IN_API void inTcpChannelPeerActiveAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);
IN_API void inTcpChannelPeerActiveDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable);

IN_API int64_t inTcpChannelPeerSendBytes(InTcpChannelPeer* peer, const uint8_t* bytes, int64_t byteCount);
IN_API void inTcpChannelPeerSendAddAlertable(InTcpChannelPeer* peer, PbAlertable* alertable);
IN_API void inTcpChannelPeerSendDelAlertable(InTcpChannelPeer* peer, PbAlertable* alertable);

IN_API int64_t inTcpChannelPeerReceiveBytes(InTcpChannelPeer* peer, uint8_t* bytes, int64_t maxByteCount);
IN_API void inTcpChannelPeerReceiveAddAlertable(InTcpChannelPeer* peer, PbAlertable* alertable);
IN_API void inTcpChannelPeerReceiveDelAlertable(InTcpChannelPeer* peer, PbAlertable* alertable);

IN_API void inTcpChannelPeerTerminate(InTcpChannelPeer* peer);

/// How many bytes have come over a connection of this host's sockets, read or not, as the kernel counts at this moment;
/// -1 for a backend of another kind. It takes no lock.
IN_API int64_t in___TcpChannelPeerBytesReceived(InTcpChannelPeer* peer);
/// How long a round trip over a connection of this host's sockets may take, as the kernel estimates it: the smoothed
/// time with four times its variation, in microseconds; -1 for a backend of another kind. It takes no lock.
IN_API int64_t in___TcpChannelPeerRoundTrip(InTcpChannelPeer* peer);
/// The interface over which the remote of a connection of this host's sockets is reached, where its address says
/// nothing of it: for an IPv6 link-local remote, the scope id of that address; 0 for any other remote; -1 if the
/// kernel no longer tells, or for a backend of another kind. It takes no lock.
IN_API int64_t in___TcpChannelPeerRemoteScopeId(InTcpChannelPeer* peer);
