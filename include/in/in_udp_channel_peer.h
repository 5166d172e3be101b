/// The backend of one UDP channel. Each operation calls the function of its name, and means what it does in
/// in_udp_channel.h.
#pragma once

#include <in/in_peer.h>
#include <in/in_stack.h>
#include <in/in_udp_address.h>

// Lets a UDP channel run on whatever can be given as one object and a set of functions. Creation
// binds the two, and each later call passes the backend object as the first argument to its
// function, which is how a backend knows the channel meant. Datagrams pass as plain byte arrays
// with an address, not as packet objects. Callers wait for an error or a mapping through
// signalables, and for datagrams through alertables.
PB_DECLARE_CLASS(IN_API, InUdpChannelPeer, inUdpChannelPeer);

/// Each result may be null; otherwise the caller's reference is replaced.
typedef void (*InUdpPeerConfigurationFunc)(PbObj* backend, InStack** stack, InUdpAddress** localAddress,
                                           int64_t* flags);
typedef PB_NEW(InUdpAddress) (*InUdpPeerMappedLocalAddressFunc)(PbObj* backend);
// Gives no result, so a caller cannot tell from the call whether the datagram went out; a backend
// that has failed shows it through its error state.
typedef void (*InUdpPeerSendBytesFunc)(PbObj* backend, InUdpAddress* remoteAddress, const uint8_t* bytes,
                                       int64_t byteCount);
/// Takes one datagram, without blocking, and replaces the caller's reference with its sender; false if there is none.
typedef bool (*InUdpPeerReceiveBytesFunc)(PbObj* backend, InUdpAddress** remoteAddress, uint8_t* bytes,
                                          int64_t maxByteCount, int64_t* bytesReceived);

// The error and mapped tests share one type, and so does each add function with its del function.
// The compiler accepts them swapped, so check their order by hand.
IN_API PB_NEW(InUdpChannelPeer) inUdpChannelPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InUdpPeerConfigurationFunc configurationFunc, InPeerStateFunc errorFunc,
    InPeerSignalableFunc errorAddSignalableFunc, InPeerSignalableFunc errorDelSignalableFunc,
    InPeerStateFunc mappedFunc, InPeerSignalableFunc mappedAddSignalableFunc,
    InPeerSignalableFunc mappedDelSignalableFunc, InUdpPeerMappedLocalAddressFunc mappedLocalAddressFunc,
    InUdpPeerSendBytesFunc sendBytesFunc, InUdpPeerReceiveBytesFunc receiveBytesFunc,
    InPeerAlertableFunc receiveAddAlertableFunc, InPeerAlertableFunc receiveDelAlertableFunc);

IN_API void inUdpChannelPeerTraceCompleteAnchor(InUdpChannelPeer* peer, TrAnchor* anchor);
// Both references must hold null or an object before the call, because an old value is replaced
// and not merely overwritten.
IN_API void inUdpChannelPeerConfiguration(InUdpChannelPeer* peer, InStack** stack, InUdpAddress** localAddress,
                                          int64_t* flags);

IN_API bool inUdpChannelPeerError(InUdpChannelPeer* peer);
IN_API void inUdpChannelPeerErrorAddSignalable(InUdpChannelPeer* peer, PbSignalable* signalable);
IN_API void inUdpChannelPeerErrorDelSignalable(InUdpChannelPeer* peer, PbSignalable* signalable);

IN_API bool inUdpChannelPeerMapped(InUdpChannelPeer* peer);
IN_API void inUdpChannelPeerMappedAddSignalable(InUdpChannelPeer* peer, PbSignalable* signalable);
IN_API void inUdpChannelPeerMappedDelSignalable(InUdpChannelPeer* peer, PbSignalable* signalable);
IN_API PB_NEW(InUdpAddress) inUdpChannelPeerMappedLocalAddress(InUdpChannelPeer* peer);

IN_API void inUdpChannelPeerSendBytes(InUdpChannelPeer* peer, InUdpAddress* remoteAddress, const uint8_t* bytes,
                                      int64_t byteCount);

// Test the result, not the count: UDP allows empty datagrams, so true with 0 bytes received is
// possible and does not mean that nothing is waiting.
IN_API bool inUdpChannelPeerReceiveBytes(InUdpChannelPeer* peer, InUdpAddress** remoteAddress, uint8_t* bytes,
                                         int64_t maxByteCount, int64_t* bytesReceived);
IN_API void inUdpChannelPeerReceiveAddAlertable(InUdpChannelPeer* peer, PbAlertable* alertable);
IN_API void inUdpChannelPeerReceiveDelAlertable(InUdpChannelPeer* peer, PbAlertable* alertable);
