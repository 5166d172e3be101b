/// Making the socket of a TCP channel.
#pragma once

#include <in/in_tcp_address.h>

#include "base/socket.hpp"

namespace in {

/// Keeps a channel's local address out of the port search while it lives. The kernel would not: sockets with
/// SO_REUSEADDR may share a port as long as their remotes differ.
class TcpAddressClaim {
public:
    TcpAddressClaim() = default;
    TcpAddressClaim(const TcpAddressClaim&) = delete;
    ~TcpAddressClaim();

private:
    friend class TcpSocketSetup;

    Ref<InTcpAddress> address_;
};

/// A socket that is connected, or on its way there.
struct TcpSocket {
    pb::Descriptor descriptor;
    Ref<InTcpAddress> localAddress;
    Ref<InTcpAddress> remoteAddress;
};

class TcpSocketSetup {
public:
    /// The claim is made if a socket comes about. The QoS stack may be null.
    TcpSocketSetup(const tr::Stream& trace, StackSnapshot stack, InQosStack* qosStack, int64_t flags,
                   TcpAddressClaim& claim)
        : trace_(trace), stack_(std::move(stack)), qosStack_(qosStack), flags_(flags), claim_(claim) {}

    std::optional<TcpSocket> tryConnect(int64_t optionalLocalPort, InTcpAddress* remoteAddress);
    std::optional<TcpSocket> tryAdopt(pb::Descriptor accepted);

private:
    pb::Descriptor tryConnectFromPort(int64_t optionalLocalPort, InTcpAddress* remoteAddress) const;
    pb::Descriptor tryConnectFromRange(PortRange range, InTcpAddress* remoteAddress) const;
    pb::Descriptor tryOpen() const;
    void configure(int socket) const;
    std::optional<TcpSocket> tryClaim(pb::Descriptor socket, Ref<InTcpAddress> remoteAddress);

    const tr::Stream& trace_;
    StackSnapshot stack_;
    InQosStack* const qosStack_;
    const int64_t flags_;
    TcpAddressClaim& claim_;
};

/// Null stands for nothing.
Ref<InTcpAddress> tcpAddress(const std::optional<Endpoint>& endpoint);

}  // namespace in
