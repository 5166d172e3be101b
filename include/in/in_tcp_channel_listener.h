/// A listening socket on the address that a stack has when it is created. Any thread may use it.
#pragma once

#include <in/in_tcp_channel_listener_peer.h>
#include <in/in_tcp_channel_proposal.h>

PB_DECLARE_CLASS(IN_API, InTcpChannelListener, inTcpChannelListener);

/// The QoS stack, map stack, filter and anchor may be null; the first three and the flags apply to every connection.
/// The port -1 is any, within the stack's port range if it has one. The result is null if the stack is down, or the
/// socket or its mapping cannot be set up.
IN_API PB_NEW(InTcpChannelListener) inTcpChannelListenerTryCreate(InStack* stack, InQosStack* qosStack,
                                                                  InMapStack* mapStack, InFilter* filter,
                                                                  int64_t optionalLocalPort, int64_t flags,
                                                                  TrAnchor* anchor);
/// Two listeners, on an even port and the next. The caller's references are replaced, on failure with null.
IN_API bool inTcpChannelListenerTryCreateRtpRtcp(InTcpChannelListener** rtp, InTcpChannelListener** rtcp,
                                                 InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                                 InFilter* filter, int64_t flags, TrAnchor* anchor);
/// The peer may be null. With one, the port must be -1 and the flags none.
IN_API PB_NEW(InTcpChannelListener) in___TcpChannelListenerTryCreate(InStack* stack, InQosStack* qosStack,
                                                                     InMapStack* mapStack, InFilter* filter,
                                                                     int64_t optionalLocalPort, int64_t flags,
                                                                     InTcpChannelListenerPeer* peer, TrAnchor* anchor);
IN_API void inTcpChannelListenerTraceCompleteAnchor(InTcpChannelListener* listener, TrAnchor* anchor);

IN_API PB_NEW(InStack) inTcpChannelListenerStack(InTcpChannelListener* listener);
IN_API PB_NEW(InQosStack) inTcpChannelListenerQosStack(InTcpChannelListener* listener);
IN_API bool inTcpChannelListenerHasQosStack(InTcpChannelListener* listener);
IN_API PB_NEW(InMapStack) inTcpChannelListenerMapStack(InTcpChannelListener* listener);
IN_API bool inTcpChannelListenerHasMapStack(InTcpChannelListener* listener);
IN_API PB_NEW(InFilter) inTcpChannelListenerFilter(InTcpChannelListener* listener);
IN_API bool inTcpChannelListenerHasFilter(InTcpChannelListener* listener);
IN_API PB_NEW(InTcpChannelListenerPeer) inTcpChannelListenerPeer(InTcpChannelListener* listener);
IN_API PB_NEW(InTcpAddress) inTcpChannelListenerLocalAddress(InTcpChannelListener* listener);
IN_API int64_t inTcpChannelListenerFlags(InTcpChannelListener* listener);

/// The socket or its mapping has failed, and nothing is proposed any more. Once a mapping has failed, no listen
/// alertable is registered either, so whoever waits for an alert also waits for this.
IN_API bool inTcpChannelListenerError(InTcpChannelListener* listener);
IN_API void inTcpChannelListenerErrorAddSignalable(InTcpChannelListener* listener, PbSignalable* signalable);
IN_API void inTcpChannelListenerErrorDelSignalable(InTcpChannelListener* listener, PbSignalable* signalable);

/// The local address as seen from outside is known; without a map stack, from the start.
IN_API bool inTcpChannelListenerMapped(InTcpChannelListener* listener);
IN_API void inTcpChannelListenerMappedAddSignalable(InTcpChannelListener* listener, PbSignalable* signalable);
IN_API void inTcpChannelListenerMappedDelSignalable(InTcpChannelListener* listener, PbSignalable* signalable);
/// Null until then.
IN_API PB_NEW(InTcpAddress) inTcpChannelListenerMappedLocalAddress(InTcpChannelListener* listener);

/// The next pending connection that the filter permits, or null. Those that it refuses are closed on the way.
IN_API PB_NEW(InTcpChannelProposal) inTcpChannelListenerListen(InTcpChannelListener* listener);
/// Fires once, when a connection is pending.
IN_API void inTcpChannelListenerListenAddAlertable(InTcpChannelListener* listener, PbAlertable* alertable);
IN_API void inTcpChannelListenerListenDelAlertable(InTcpChannelListener* listener, PbAlertable* alertable);
