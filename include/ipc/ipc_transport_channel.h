/// Carries whole messages over one TCP or TLS connection. Any thread may use it; releasing it lets go of the
/// connection.
///
/// A frame is a count byte from 0 to 8, the message's length in that many bytes, big-endian, and the message.
#pragma once

#include <ipc/ipc_module.h>
#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

typedef struct InTcpChannel InTcpChannel;
typedef struct InsTlsChannel InsTlsChannel;

PB_DECLARE_CLASS(IPC_API, IpcTransportChannel, ipcTransportChannel);

/// The connection must have IN_TCP_FLAG_SUPPRESS_TRACE, since messages carry passwords. The maximum is that of a whole
/// incoming frame, or -1 for none. The anchor may be null.
IPC_API PB_NEW(IpcTransportChannel) ipcTransportChannelCreateWithTcpChannel(InTcpChannel* tcpChannel,
                                                                            int64_t maxFrameSize, TrAnchor* anchor);
IPC_API PB_NEW(IpcTransportChannel) ipcTransportChannelCreateWithTlsChannel(InsTlsChannel* tlsChannel,
                                                                            int64_t maxFrameSize, TrAnchor* anchor);
IPC_API void ipcTransportChannelTraceCompleteAnchor(IpcTransportChannel* channel, TrAnchor* anchor);

/// The connection has been established.
IPC_API bool ipcTransportChannelActive(IpcTransportChannel* channel);
IPC_API void ipcTransportChannelActiveAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable);
IPC_API void ipcTransportChannelActiveDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable);

/// Nothing more is read or written. Messages that arrived before can still be received.
IPC_API bool ipcTransportChannelEnd(IpcTransportChannel* channel);
IPC_API void ipcTransportChannelEndAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable);
IPC_API void ipcTransportChannelEndDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable);

/// The channel has ended because the connection failed, or at a frame that is malformed or too large.
IPC_API bool ipcTransportChannelError(IpcTransportChannel* channel);
IPC_API void ipcTransportChannelErrorAddSignalable(IpcTransportChannel* channel, PbSignalable* signalable);
IPC_API void ipcTransportChannelErrorDelSignalable(IpcTransportChannel* channel, PbSignalable* signalable);

/// The oldest message that has arrived, or null. The channel reads only a little ahead of its owner.
IPC_API PB_NEW(PbBuffer) ipcTransportChannelReceive(IpcTransportChannel* channel);
/// Fires once, when there is a message to receive.
IPC_API void ipcTransportChannelReceiveAddAlertable(IpcTransportChannel* channel, PbAlertable* alertable);
IPC_API void ipcTransportChannelReceiveDelAlertable(IpcTransportChannel* channel, PbAlertable* alertable);

/// Queues a message, to be written once the channel is active. It is never traced, whatever the last argument says.
IPC_API void ipcTransportChannelSend(IpcTransportChannel* channel, PbBuffer* message, bool suppressTrace);
