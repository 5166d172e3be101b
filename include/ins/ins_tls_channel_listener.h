/// A TCP listener whose connections become TLS channels.
#pragma once

#include <ins/ins_tls_channel_proposal.h>
#include <pb/pb_process_domain.h>

PB_DECLARE_CLASS(INS_API, InsTlsChannelListener, insTlsChannelListener);

/// From `inStack` on, the arguments are those of `inTcpChannelListenerTryCreate`.
INS_API PB_NEW(InsTlsChannelListener) insTlsChannelListenerTryCreate(InsStack* stack, InStack* inStack,
                                                                     InQosStack* qosStack, InMapStack* mapStack,
                                                                     InFilter* filter, int64_t optionalLocalPort,
                                                                     int64_t tcpFlags, TrAnchor* anchor);
INS_API PB_NEW(InTcpAddress) insTlsChannelListenerLocalAddress(InsTlsChannelListener* listener);

/// The listening socket has failed.
INS_API bool insTlsChannelListenerError(InsTlsChannelListener* listener);
INS_API void insTlsChannelListenerErrorAddSignalable(InsTlsChannelListener* listener, PbSignalable* signalable);
INS_API void insTlsChannelListenerErrorDelSignalable(InsTlsChannelListener* listener, PbSignalable* signalable);

/// The next waiting connection, or null.
INS_API PB_NEW(InsTlsChannelProposal) insTlsChannelListenerListen(InsTlsChannelListener* listener);
/// Fires once, when a connection is waiting.
INS_API void insTlsChannelListenerListenAddAlertable(InsTlsChannelListener* listener, PbAlertable* alertable);
INS_API void insTlsChannelListenerListenDelAlertable(InsTlsChannelListener* listener, PbAlertable* alertable);

/// Where the handshakes of a server's connections run.
INS_API PB_NEW(PbProcessDomain) ins___TlsChannelListenerHandshakeDomain(void);
/// For tests: the time by which listeners judge their handshakes stands still from a call with 0, and then moves only
/// by each call, by so many milliseconds; -1 lets it run again.
INS_API void ins___TlsChannelListenerAdvanceAdmissionClock(int64_t milliseconds);
