/// A TCP server on loopback, and connections to it that exchange whole messages as bytes.
#pragma once

#include <in/in_stack.h>
#include <ipc/ipc_server.h>
#include <ipc/ipc_transport_channel.h>

#include <string>
#include <string_view>

namespace test {

constexpr int64_t defaultTcpPort = 12101;

Ref<InStack> stackOn(std::string_view address);

/// For a TCP server on a stack of 127.0.0.1, with the settings of the standard text besides.
Ref<IpcServerOptions> localServerOptions(std::string_view standardText = "");
bool waitUntilUp(IpcServer* server, bool up = true);

/// It is still connecting when this returns. Null if it was refused at once.
Ref<IpcTransportChannel> openChannel(int64_t port = defaultTcpPort, std::string_view address = "127.0.0.1",
                                     int64_t maxFrameSize = -1);
void sendMessage(IpcTransportChannel* channel, std::string_view message);
/// Waits for the next message; "(end)" if the channel ends first.
std::string receiveMessage(IpcTransportChannel* channel);

/// The message that calls a function.
std::string requestMessage(int64_t number, std::string_view function, std::string_view payload = "");

}  // namespace test
