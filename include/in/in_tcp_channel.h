/// One TCP connection: a byte pipe that never blocks, and that any thread may use. Its signals are never cleared.
/// Registrations fire once, and at once if they are due already.
#pragma once

#include <in/in_qos_stack.h>
#include <in/in_tcp_channel_peer.h>
#include <in/in_tcp_flags.h>

typedef struct InFilter InFilter;
typedef struct InMapStack InMapStack;

PB_DECLARE_CLASS(IN_API, InTcpChannel, inTcpChannel);

/// Begins to connect from the stack's address; active or end tells the outcome. The QoS stack, map stack, filter and
/// anchor may be null. The local port -1 is any, within the stack's port range if it has one. The result is null if
/// the remote is blacklisted or filtered, the stack is down, or the socket or its mapping cannot be set up.
IN_API PB_NEW(InTcpChannel) inTcpChannelTryCreate(InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                                  InFilter* filter, int64_t optionalLocalPort,
                                                  InTcpAddress* remoteAddress, int64_t flags, TrAnchor* anchor);
/// For a connection that exists already: neither blacklist nor filter is asked.
IN_API PB_NEW(InTcpChannel) in___TcpChannelTryCreateWithPeer(InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                                             InFilter* filter, InTcpChannelPeer* peer,
                                                             TrAnchor* anchor);
IN_API void inTcpChannelTraceCompleteAnchor(InTcpChannel* channel, TrAnchor* anchor);

IN_API PB_NEW(InStack) inTcpChannelStack(InTcpChannel* channel);
IN_API PB_NEW(InQosStack) inTcpChannelQosStack(InTcpChannel* channel);
IN_API bool inTcpChannelHasQosStack(InTcpChannel* channel);
IN_API PB_NEW(InMapStack) inTcpChannelMapStack(InTcpChannel* channel);
IN_API bool inTcpChannelHasMapStack(InTcpChannel* channel);
IN_API PB_NEW(InFilter) inTcpChannelFilter(InTcpChannel* channel);
IN_API bool inTcpChannelHasFilter(InTcpChannel* channel);
IN_API PB_NEW(InTcpChannelPeer) inTcpChannelPeer(InTcpChannel* channel);
IN_API PB_NEW(InTcpAddress) inTcpChannelLocalAddress(InTcpChannel* channel);
IN_API PB_NEW(InTcpAddress) inTcpChannelRemoteAddress(InTcpChannel* channel);
IN_API int64_t inTcpChannelFlags(InTcpChannel* channel);

/// The connection has failed, or a receive has found the end of the stream. From then on nothing is sent or received
/// and no alertable is registered, so whoever waits for an alert also waits for this.
IN_API bool inTcpChannelEnd(InTcpChannel* channel);
IN_API void inTcpChannelEndAddSignalable(InTcpChannel* channel, PbSignalable* signalable);
IN_API void inTcpChannelEndDelSignalable(InTcpChannel* channel, PbSignalable* signalable);

/// The connection has failed. Releasing a channel that failed before it was active blacklists the remote.
IN_API bool inTcpChannelError(InTcpChannel* channel);
IN_API void inTcpChannelErrorAddSignalable(InTcpChannel* channel, PbSignalable* signalable);
IN_API void inTcpChannelErrorDelSignalable(InTcpChannel* channel, PbSignalable* signalable);

/// The local address as seen from outside is known; without a map stack, from the start.
IN_API bool inTcpChannelMapped(InTcpChannel* channel);
IN_API void inTcpChannelMappedAddSignalable(InTcpChannel* channel, PbSignalable* signalable);
IN_API void inTcpChannelMappedDelSignalable(InTcpChannel* channel, PbSignalable* signalable);
/// Null until then.
IN_API PB_NEW(InTcpAddress) inTcpChannelMappedLocalAddress(InTcpChannel* channel);

/// The connection was established.
IN_API bool inTcpChannelActive(InTcpChannel* channel);
IN_API void inTcpChannelActiveAddSignalable(InTcpChannel* channel, PbSignalable* signalable);
IN_API void inTcpChannelActiveDelSignalable(InTcpChannel* channel, PbSignalable* signalable);

/// Each gives the number of bytes taken, which may be fewer than offered, or none. The rest is sent after an alert.
IN_API int64_t inTcpChannelSend(InTcpChannel* channel, PbBuffer* buffer, int64_t byteOffset, int64_t byteCount);
IN_API int64_t inTcpChannelSendBytes(InTcpChannel* channel, const uint8_t* bytes, int64_t byteCount);
IN_API int64_t in___TcpChannelSendBytes(InTcpChannel* channel, const uint8_t* bytes, int64_t byteCount,
                                        bool suppressPayloadTrace);
IN_API void inTcpChannelSendAddAlertable(InTcpChannel* channel, PbAlertable* alertable);
IN_API void inTcpChannelSendDelAlertable(InTcpChannel* channel, PbAlertable* alertable);

/// Appends what has arrived, 1 MiB at most, and gives its length. The maximum -1 is none of the caller's own.
IN_API int64_t inTcpChannelReceive(InTcpChannel* channel, PbBuffer** buffer, int64_t optionalMaxByteCount);
/// The same into the caller's memory, which saves a copy.
IN_API int64_t inTcpChannelReceiveBytes(InTcpChannel* channel, uint8_t* bytes, int64_t maxByteCount);
IN_API void inTcpChannelReceiveAddAlertable(InTcpChannel* channel, PbAlertable* alertable);
IN_API void inTcpChannelReceiveDelAlertable(InTcpChannel* channel, PbAlertable* alertable);

/// Closes the sending direction. The end follows when the remote closes its own.
IN_API void inTcpChannelTerminate(InTcpChannel* channel);
