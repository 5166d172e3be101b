#include "tcp/tcp_socket.hpp"

#include <in/in_tcp_flags.h>
#include <pb/cxx/lock.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <cerrno>
#include <set>

#include "base/components.hpp"

namespace in {
namespace {

/// Linux refuses more.
constexpr int64_t maxKeepAliveSeconds = 32767;

struct Claims {
    /// Held from the choice of a port until it is claimed.
    pb::Lock lock;
    std::set<Ref<InTcpAddress>, pb::ObjectOrder> addresses;
};

constinit pb::State<Claims> claims;

int keepAliveSeconds(InTcpOptions* options) {
    const int64_t milliseconds = std::min(inTcpOptionsKeepAliveTime(options), maxKeepAliveSeconds * 1000);
    return static_cast<int>((milliseconds + 999) / 1000);
}

/// On false, errno says why.
bool beginConnect(int socket, InTcpAddress* remoteAddress) {
    SocketAddress remote;
    in___TcpAddressConvertToSockaddr(remoteAddress, &remote.storage, &remote.length);
    return connect(socket, remote.get(), remote.length) == 0 || errno == EINPROGRESS;
}

}  // namespace

TcpAddressClaim::~TcpAddressClaim() {
    if (address_) {
        const pb::LockGuard guard(&claims->lock);
        claims->addresses.erase(address_);
    }
}

std::optional<TcpSocket> TcpSocketSetup::tryConnect(int64_t optionalLocalPort, InTcpAddress* remoteAddress) {
    if (!stack_.tryResolveScope(
            trace_, {"[in___TcpChannelUnixClosureTrySetupOutgoing()] in___NwInterfaceTryResolveInterfaceIndex(): false",
                     "[in___TcpChannelUnixClosureTrySetupOutgoing()] IN_ADDRESS_SCOPE_ID_OK(): false"})) {
        return std::nullopt;
    }
    const std::optional range = optionalLocalPort == IN_TCP_PORT_INVALID ? stack_.tcpPortRange() : std::nullopt;

    const pb::LockGuard guard(&claims->lock);
    pb::Descriptor socket =
        range ? tryConnectFromRange(*range, remoteAddress) : tryConnectFromPort(optionalLocalPort, remoteAddress);
    return socket ? tryClaim(std::move(socket), remoteAddress) : std::nullopt;
}

std::optional<TcpSocket> TcpSocketSetup::tryAdopt(pb::Descriptor accepted) {
    configure(accepted.get());
    const pb::LockGuard guard(&claims->lock);
    return tryClaim(std::move(accepted), nullptr);
}

pb::Descriptor TcpSocketSetup::tryConnectFromPort(int64_t optionalLocalPort, InTcpAddress* remoteAddress) const {
    pb::Descriptor socket = tryOpen();
    if (!socket) {
        return {};
    }
    if (!stack_.bind(socket.get(), optionalLocalPort)) {
        traceCallFailed(trace_, "[in___TcpChannelUnixClosureTryBindSocket()] bind(): -1, error: %~s");
        return {};
    }
    if (!beginConnect(socket.get(), remoteAddress)) {
        trace_.failure("[in___TcpChannelUnixClosureTryConnectSocket()] connect(): -1, error: %~s",
                       unixErrorErrnoToString());
        return {};
    }
    return socket;
}

pb::Descriptor TcpSocketSetup::tryConnectFromRange(PortRange range, InTcpAddress* remoteAddress) const {
    pb::Descriptor connecting;
    const auto endsSearch = [&](int64_t port) {
        if (claims->addresses.contains(inTcpAddressCreate(stack_.address(), port))) {
            return false;
        }
        pb::Descriptor socket = tryOpen();
        if (!socket) {
            return true;
        }
        if (!stack_.bind(socket.get(), port)) {
            return false;
        }
        if (beginConnect(socket.get(), remoteAddress)) {
            connecting = std::move(socket);
            return true;
        }
        // The kernel still knows an earlier connection between these two ends.
        if (errno == EADDRNOTAVAIL) {
            return false;
        }
        trace_.failure("[in___TcpChannelUnixClosureTrySetupOutgoing()] error: %~s", unixErrorErrnoToString());
        return true;
    };
    if (!range.search(endsSearch)) {
        trace_.failure("[in___TcpChannelUnixClosureTrySetupOutgoing()] port range exhausted (%i-%i)", range.firstPort,
                       range.lastPort());
    }
    return connecting;
}

pb::Descriptor TcpSocketSetup::tryOpen() const {
    pb::Descriptor socket = tryOpenSocket(stack_.address(), SOCK_STREAM, trace_,
                                          "[in___TcpChannelUnixClosureTryCreateSocket()] socket(): -1, error: %~s");
    if (socket) {
        configure(socket.get());
    }
    return socket;
}

void TcpSocketSetup::configure(int socket) const {
    setOption(socket, SOL_SOCKET, SO_REUSEADDR, 1);
    if (flags_ & IN_TCP_FLAG_NO_DELAY) {
        setOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
    }
    markSocket(socket, qosStack_);

    const Ref options = stack_.tcpOptions();
    if ((flags_ & IN_TCP_FLAG_KEEP_ALIVE) || inTcpOptionsKeepAliveEnabled(options)) {
        const int seconds = keepAliveSeconds(options);
        setOption(socket, SOL_SOCKET, SO_KEEPALIVE, 1);
        setOption(socket, IPPROTO_TCP, TCP_KEEPIDLE, seconds);
        setOption(socket, IPPROTO_TCP, TCP_KEEPINTVL, seconds);
    }
}

/// Under the claims' lock. Without a remote address, the socket is asked for it.
std::optional<TcpSocket> TcpSocketSetup::tryClaim(pb::Descriptor socket, Ref<InTcpAddress> remoteAddress) {
    const Ref localAddress = tcpAddress(localEndpoint(
        socket.get(), trace_, "[in___TcpChannelUnixClosureTryInternalizeSocket()] getsockname(): -1, error: %~s"));
    if (localAddress && !remoteAddress) {
        remoteAddress = tcpAddress(remoteEndpoint(
            socket.get(), trace_, "[in___TcpChannelUnixClosureTryInternalizeSocket()] getpeername(): -1, error: %~s"));
    }
    if (!localAddress || !remoteAddress) {
        return std::nullopt;
    }
    claims->addresses.insert(localAddress);
    claim_.address_ = localAddress;
    return TcpSocket{std::move(socket), localAddress, remoteAddress};
}

Ref<InTcpAddress> tcpAddress(const std::optional<Endpoint>& endpoint) {
    return endpoint ? inTcpAddressCreate(endpoint->address, endpoint->port) : nullptr;
}

}  // namespace in

PB_DEFINE_COMPONENT(in___TcpChannelUnix, in::claims);
