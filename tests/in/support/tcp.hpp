/// TCP connections for the tests of the network library.
#pragma once

#include <in/in_tcp_channel_listener.h>
#include <pb/cxx/scope.hpp>

#include <string>
#include <string_view>

namespace test {

Ref<InTcpAddress> tcpAddress(std::string_view address, int64_t port);

// These have no QoS stack, map stack, filter or flags.
Ref<InTcpChannelListener> tryListen(InStack* stack, int64_t port = -1);
Ref<InTcpChannel> tryConnect(InStack* stack, InTcpAddress* remote, int64_t localPort = -1);

Ref<InTcpAddress> addressOf(InTcpChannelListener* listener);
int64_t portOf(InTcpChannelListener* listener);

/// Waits for the next proposal; null if none comes.
Ref<InTcpChannelProposal> nextProposal(InTcpChannelListener* listener);
Ref<InTcpChannel> acceptNext(InTcpChannelListener* listener);

/// Receives until the channel ends.
std::string receiveAll(InTcpChannel* channel);

/// A plain, blocking socket that is connected from the given address. Its reads give up at the tests' deadline.
pb::Descriptor connectSocket(InTcpAddress* remote, std::string_view from = "127.0.0.1");

}  // namespace test
