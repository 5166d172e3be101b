/// A UDP socket on the address that a stack has when it is created. Any thread may use it, and nothing blocks.
#pragma once

#include <in/in_filter.h>
#include <in/in_map_stack.h>
#include <in/in_qos_stack.h>
#include <in/in_udp_channel_peer.h>
#include <in/in_udp_flags.h>
#include <in/in_udp_packet.h>

PB_DECLARE_CLASS(IN_API, InUdpChannel, inUdpChannel);

/// The QoS stack, map stack, filter and anchor may be null. The port -1 is any, within the stack's port range if it
/// has one. The result is null if the stack is down, or the socket or its mapping cannot be set up.
IN_API PB_NEW(InUdpChannel) inUdpChannelTryCreate(InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                                  InFilter* filter, int64_t optionalLocalPort, int64_t flags,
                                                  TrAnchor* anchor);
/// Two channels, on an even port and the next. The caller's references are replaced, on failure with null.
IN_API bool inUdpChannelTryCreateRtpRtcp(InUdpChannel** rtp, InUdpChannel** rtcp, InStack* stack, InQosStack* qosStack,
                                         InMapStack* mapStack, InFilter* filter, int64_t flags, TrAnchor* anchor);
/// The peer may be null. With one, the port must be -1 and the flags none.
IN_API PB_NEW(InUdpChannel) in___UdpChannelTryCreate(InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                                     InFilter* filter, int64_t optionalLocalPort, int64_t flags,
                                                     InUdpChannelPeer* optionalPeer, TrAnchor* anchor);
IN_API void inUdpChannelTraceCompleteAnchor(InUdpChannel* channel, TrAnchor* anchor);

IN_API PB_NEW(InStack) inUdpChannelStack(InUdpChannel* channel);
IN_API PB_NEW(InQosStack) inUdpChannelQosStack(InUdpChannel* channel);
IN_API bool inUdpChannelHasQosStack(InUdpChannel* channel);
IN_API PB_NEW(InMapStack) inUdpChannelMapStack(InUdpChannel* channel);
IN_API bool inUdpChannelHasMapStack(InUdpChannel* channel);
IN_API PB_NEW(InFilter) inUdpChannelFilter(InUdpChannel* channel);
IN_API bool inUdpChannelHasFilter(InUdpChannel* channel);
IN_API PB_NEW(InUdpChannelPeer) inUdpChannelPeer(InUdpChannel* channel);
IN_API PB_NEW(InUdpAddress) inUdpChannelLocalAddress(InUdpChannel* channel);
IN_API int64_t inUdpChannelFlags(InUdpChannel* channel);

/// The socket or its mapping has failed. Nothing is received any more, but sends are still attempted. Once a mapping
/// has failed, no receive alertable is registered either, so whoever waits for an alert also waits for this.
IN_API bool inUdpChannelError(InUdpChannel* channel);
IN_API void inUdpChannelErrorAddSignalable(InUdpChannel* channel, PbSignalable* signalable);
IN_API void inUdpChannelErrorDelSignalable(InUdpChannel* channel, PbSignalable* signalable);

/// The local address as seen from outside is known; without a map stack, from the start.
IN_API bool inUdpChannelMapped(InUdpChannel* channel);
IN_API void inUdpChannelMappedAddSignalable(InUdpChannel* channel, PbSignalable* signalable);
IN_API void inUdpChannelMappedDelSignalable(InUdpChannel* channel, PbSignalable* signalable);
/// Null until then.
IN_API PB_NEW(InUdpAddress) inUdpChannelMappedLocalAddress(InUdpChannel* channel);

// Each of these sends one datagram. One that the filter or the socket refuses is dropped without notice.

IN_API void inUdpChannelSend(InUdpChannel* channel, InUdpPacket* packet);
IN_API void inUdpChannelSendBytes(InUdpChannel* channel, InUdpAddress* remoteAddress, const uint8_t* bytes,
                                  int64_t byteCount);
/// In all five, the buffer or the range of it must not be empty.
IN_API void inUdpChannelSendBuffer(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer);
IN_API void inUdpChannelSendBufferLeading(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                          int64_t byteCount);
IN_API void inUdpChannelSendBufferTrailing(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                           int64_t byteCount);
IN_API void inUdpChannelSendBufferInner(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                        int64_t byteOffset, int64_t byteCount);
/// Sends the buffer without the range.
IN_API void inUdpChannelSendBufferOuter(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                        int64_t byteOffset, int64_t byteCount);

/// The next waiting datagram, cut to the maximum (-1 for none), or null. Those from port 0 or from a sender that the
/// filter denies are dropped on the way.
IN_API PB_NEW(InUdpPacket) inUdpChannelReceive(InUdpChannel* channel, int64_t optionalMaxByteCount);
/// The same into the caller's memory. The caller's reference is replaced with the sender, or with null.
IN_API bool inUdpChannelReceiveBytes(InUdpChannel* channel, InUdpAddress** remoteAddress, uint8_t* bytes,
                                     int64_t byteCount, int64_t* bytesReceived);
/// Fires once, when a datagram may be waiting.
IN_API void inUdpChannelReceiveAddAlertable(InUdpChannel* channel, PbAlertable* alertable);
IN_API void inUdpChannelReceiveDelAlertable(InUdpChannel* channel, PbAlertable* alertable);
