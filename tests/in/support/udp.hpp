/// UDP datagrams for the tests of the network library.
#pragma once

#include <in/in_udp_channel.h>
#include <in/in_udp_mcast.h>

#include <string>
#include <string_view>

namespace test {

Ref<InUdpAddress> udpAddress(std::string_view address, int64_t port);

/// A filter that permits this address alone.
Ref<InFilter> filterFor(const std::string& address);

/// Wait for the next datagram, and give "127.0.0.1:5000 payload", or "(none)".
std::string nextDatagram(InUdpChannel* channel, int64_t maxByteCount = -1);
std::string nextDatagram(InUdpMcast* mcast);

/// Sends over the link through a raw socket, so that the sender can be any address and any port, even 0.
void inject(std::string_view link, std::string_view from, uint16_t fromPort, InUdpAddress* to,
            std::string_view payload);

}  // namespace test
