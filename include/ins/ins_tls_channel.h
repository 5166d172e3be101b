/// A TLS connection, used like a TCP channel: a non-blocking pipe of bytes. Any thread may use it.
///
/// The handshake runs by itself; after it, sending and receiving happen wholly on the caller's thread. Releasing the
/// channel closes the connection.
#pragma once

#include <in/in_tcp_channel.h>
#include <ins/ins_policy.h>
#include <ins/ins_stack.h>
#include <pb/pb_alertable.h>

PB_DECLARE_CLASS(INS_API, InsTlsChannel, insTlsChannel);

/// Starts to connect as a client. From `inStack` on, the arguments are those of `inTcpChannelTryCreate`.
INS_API PB_NEW(InsTlsChannel) insTlsChannelTryCreate(InsStack* stack, InsPolicy* policy, InStack* inStack,
                                                     InQosStack* qosStack, InMapStack* mapStack, InFilter* filter,
                                                     int64_t optionalLocalPort, InTcpAddress* remoteAddress,
                                                     int64_t tcpFlags, TrAnchor* anchor);
INS_API void insTlsChannelTraceCompleteAnchor(InsTlsChannel* channel, TrAnchor* anchor);
/// The flags that were given, and always IN_TCP_FLAG_NO_DELAY.
INS_API int64_t insTlsChannelTcpFlags(InsTlsChannel* channel);

/// The handshake is over and the peer verified. With TLS 1.3, a client learns only afterwards, by an error, that the
/// server has refused it.
INS_API bool insTlsChannelActive(InsTlsChannel* channel);
INS_API void insTlsChannelActiveAddSignalable(InsTlsChannel* channel, PbSignalable* signalable);
INS_API void insTlsChannelActiveDelSignalable(InsTlsChannel* channel, PbSignalable* signalable);

/// The channel has failed, or a receive has met the end of the peer's data. A peer that closes without TLS's closing
/// alert is no failure, so the protocol above must know where its messages end.
INS_API bool insTlsChannelEnd(InsTlsChannel* channel);
INS_API void insTlsChannelEndAddSignalable(InsTlsChannel* channel, PbSignalable* signalable);
INS_API void insTlsChannelEndDelSignalable(InsTlsChannel* channel, PbSignalable* signalable);

/// The channel has ended by a failure, as every one does that never turned active.
INS_API bool insTlsChannelError(InsTlsChannel* channel);

/// Gives how many bytes of the range were sent: 0 while the socket is full or the channel not active, and after the
/// end. The next call must start with all the bytes that this one left, as some may be encrypted already; it may take
/// them from another buffer, and have more behind them. No payload is ever traced, whatever the last argument says.
INS_API int64_t ins___TlsChannelSend(InsTlsChannel* channel, PbBuffer* buffer, int64_t byteOffset, int64_t byteCount,
                                     bool suppressPayloadTrace);
/// Fires once, when sending may get further.
INS_API void insTlsChannelSendAddAlertable(InsTlsChannel* channel, PbAlertable* alertable);
INS_API void insTlsChannelSendDelAlertable(InsTlsChannel* channel, PbAlertable* alertable);

/// For tests: how many bytes of the peer's its handshake has read, once the step of the handshake that runs has ended.
INS_API int64_t ins___TlsChannelHandshakeBytesRead(InsTlsChannel* channel);
/// For tests: the index, among the handshake domain's workers, of the one that runs the channel's handshake; -1 once
/// the handshake has ended or left that domain.
INS_API int64_t ins___TlsChannelHandshakeWorker(InsTlsChannel* channel);

/// Appends bytes that have arrived, no more than the maximum (-1 for none), and gives their count. Only a result of 0
/// says that there are no more for now.
INS_API int64_t insTlsChannelReceive(InsTlsChannel* channel, PbBuffer** buffer, int64_t optionalMaxByteCount);
/// Fires once, when there may be bytes to receive, be they in the socket or decrypted already.
INS_API void insTlsChannelReceiveAddAlertable(InsTlsChannel* channel, PbAlertable* alertable);
INS_API void insTlsChannelReceiveDelAlertable(InsTlsChannel* channel, PbAlertable* alertable);
