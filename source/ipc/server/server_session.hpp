#pragma once

#include <ipc/ipc_server_session.h>

#include "transport/transport_channel.hpp"

namespace ipc {

/// Serves the channel until the session ends, which it does at the latest when the server's signal is asserted. Does
/// nothing once the module is halted.
void startServerSession(IpcTransportChannel* channel, IpcServerOptions* options, PbSignal* serverHalted,
                        TrAnchor* anchor);

/// From any thread. After the session's end the message is dropped.
void sendToClient(IpcServerSession* session, const EncodedMessage& message);

/// From any thread, once for each request made by `createServerRequest`, when it is answered.
void requestAnswered(IpcServerSession* session, int64_t payloadLength);

}  // namespace ipc
