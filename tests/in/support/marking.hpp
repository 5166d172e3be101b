/// What a receiving socket sees of the marking of IP packets: the TOS byte of IPv4, or the traffic class of IPv6.
#pragma once

#include <in/in_tcp_address.h>
#include <in/in_udp_address.h>
#include <pb/cxx/scope.hpp>

#include <string_view>

namespace test {

/// A plain socket that takes note of the marking of what it receives, bound to the address with a port that the
/// system chooses. A stream socket also listens, and the connections that it accepts take note as well.
pb::Descriptor markingReceiver(std::string_view address, int type);

Ref<InTcpAddress> tcpAddressOf(int socket);
Ref<InUdpAddress> udpAddressOf(int socket);

/// Waits for the next datagram, and gives the marking that it came with, or -1.
int nextDatagramMarking(int socket);

/// Waits for the next byte of a connection accepted by a marking receiver, and gives the marking that the kernel
/// noted, or -1: for IPv6 that of the latest packet, for IPv4 that of the connection's first.
int nextByteMarking(int socket);

}  // namespace test
