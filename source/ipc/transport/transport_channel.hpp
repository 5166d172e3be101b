/// How sessions use a transport channel. They have a process of their own, so they read and write on that and save
/// each message a hop to the channel's process and back:
///
///     while (const Ref message = ipc::pull(transport_, alertable_)) {
///         handle(message);  // which may call ipc::enqueue
///     }
///
/// The channel's process is left to watch the connection, and to finish a write that did not fit into the socket.
#pragma once

#include <in/in_tcp_flags.h>
#include <ipc/ipc_transport_channel.h>

#include "transport/connection.hpp"
#include "transport/message.hpp"

namespace ipc {

/// The flags of every connection and listener.
inline constexpr int64_t tcpFlags = IN_TCP_FLAG_KEEP_ALIVE | IN_TCP_FLAG_SUPPRESS_TRACE;

/// A channel that reads only in `pull`. The other arguments are those of the public functions.
Ref<IpcTransportChannel> createPulledChannel(Connection connection, int64_t maxFrameSize, TrAnchor* anchor);

/// Adds a message to those that the next `flush` or `pull` writes together. From any thread.
///
/// It gives the place where the message ends in all the bytes that are sent on the channel: the message is out once
/// `sentBytes` has reached it. After the end nothing is sent, and the place is never reached.
int64_t enqueue(IpcTransportChannel* channel, const EncodedMessage& message);
/// Writes what is queued, on the caller's thread and without blocking.
void flush(IpcTransportChannel* channel);
/// How many bytes the connection has taken.
int64_t sentBytes(IpcTransportChannel* channel);

/// The next message of a pulled channel. When none is left from the last read, it flushes and reads on the caller's
/// thread.
///
/// Null means that the caller's run is over: the alertable fires when there may be more. The channel's turning active
/// and its end do not fire it, so the caller watches those signals. No message arrives after the end; to miss none,
/// ask for the end before the loop and act on it afterwards.
Ref<PbBuffer> pull(IpcTransportChannel* channel, PbAlertable* alertable);

/// Whether the peer leaves so much unread that its requests should wait. If so, the alertable fires when it has read
/// some.
bool congested(IpcTransportChannel* channel, PbAlertable* alertable);
/// The same, for what is sent unasked: if so, the signalable is asserted once the peer has read much of it, or the
/// channel has ended.
bool congestedUntilDrained(IpcTransportChannel* channel, PbSignalable* signalable);

}  // namespace ipc
