/// Receives what is sent to one multicast group and port, on the primary interface that a stack has when the receiver
/// is created. Several may share a group and port. Any thread may use it, and nothing blocks.
#pragma once

#include <in/in_filter.h>
#include <in/in_udp_flags.h>
#include <in/in_udp_mcast_peer.h>
#include <in/in_udp_packet.h>

PB_DECLARE_CLASS(IN_API, InUdpMcast, inUdpMcast);

/// The filter and the anchor may be null. The address must be a multicast one, and the flags must allow receiving.
/// The result is null if the stack is down or has no primary interface, or the group cannot be joined.
IN_API PB_NEW(InUdpMcast) inUdpMcastTryCreate(InStack* stack, InFilter* filter, InUdpAddress* address, int64_t flags,
                                              TrAnchor* anchor);
IN_API void inUdpMcastTraceCompleteAnchor(InUdpMcast* mcast, TrAnchor* anchor);

IN_API PB_NEW(InStack) inUdpMcastStack(InUdpMcast* mcast);
IN_API PB_NEW(InFilter) inUdpMcastFilter(InUdpMcast* mcast);
IN_API bool inUdpMcastHasFilter(InUdpMcast* mcast);
IN_API PB_NEW(InUdpMcastPeer) inUdpMcastPeer(InUdpMcast* mcast);
IN_API PB_NEW(InNwInterface) inUdpMcastInterface(InUdpMcast* mcast);
IN_API PB_NEW(InUdpAddress) inUdpMcastAddress(InUdpMcast* mcast);
IN_API int64_t inUdpMcastFlags(InUdpMcast* mcast);

/// The socket has failed, or the interface was found down or gone. This is final: nothing is received any more.
IN_API bool inUdpMcastError(InUdpMcast* mcast);
IN_API void inUdpMcastErrorAddSignalable(InUdpMcast* mcast, PbSignalable* signalable);
IN_API void inUdpMcastErrorDelSignalable(InUdpMcast* mcast, PbSignalable* signalable);

/// These work as those of in_udp_channel.h do.
IN_API PB_NEW(InUdpPacket) inUdpMcastReceive(InUdpMcast* mcast, int64_t optionalMaxByteCount);
IN_API bool inUdpMcastReceiveBytes(InUdpMcast* mcast, InUdpAddress** remoteAddress, uint8_t* bytes, int64_t byteCount,
                                   int64_t* bytesReceived);
IN_API void inUdpMcastReceiveAddAlertable(InUdpMcast* mcast, PbAlertable* alertable);
IN_API void inUdpMcastReceiveDelAlertable(InUdpMcast* mcast, PbAlertable* alertable);
