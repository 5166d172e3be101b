#include "base/socket.hpp"

#include <in/in_nw_interface.h>

#include <netinet/in.h>

namespace in {
namespace {

std::optional<Endpoint> queryEndpoint(int socket, decltype(getsockname) query, const char* queryName, TraceSite site) {
    SocketAddress address;
    if (query(socket, address.get(), &address.length) == -1) {
        site.callFailed(queryName);
        return std::nullopt;
    }
    return Endpoint::fromSockaddr(address.get(), address.length, nullptr);
}

}  // namespace

pb::Descriptor tryOpenSocket(InAddress* address, int type, TraceSite site) {
    const int family = inAddressIsV4(address) ? AF_INET : AF_INET6;
    pb::Descriptor opened(socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!opened) {
        site.callFailed("socket");
    }
    return opened;
}

void setOption(int socket, int level, int option, int value) {
    setsockopt(socket, level, option, &value, sizeof value);
}

void markSocket(int socket, InQosStack* qosStack) {
    if (!qosStack) {
        return;
    }
    const Ref options = inQosStackOptions(qosStack);
    // IP_TOS also changes the priority, which therefore comes last.
    setOption(socket, IPPROTO_IP, IP_TOS, inQosOptionsLayer3Tos(options));
    setOption(socket, SOL_SOCKET, SO_PRIORITY, static_cast<int>(inQosOptionsLayer2Pcp(options)));
}

std::optional<Endpoint> localEndpoint(int socket, TraceSite site) {
    return queryEndpoint(socket, getsockname, "getsockname", site);
}

std::optional<Endpoint> remoteEndpoint(int socket, TraceSite site) {
    return queryEndpoint(socket, getpeername, "getpeername", site);
}

std::optional<StackSnapshot> StackSnapshot::tryTake(InStack* stack, TraceSite site) {
    StackSnapshot taken;
    bool up = false;
    inStackConfiguration(stack, taken.options_.slot(), taken.address_.slot(), taken.interface_.slot(), nullptr, &up);
    if (!up || !taken.address_) {
        site.failure("inStackConfiguration(), up: %b, localAddress: %o", up, taken.address_);
        return std::nullopt;
    }
    return taken;
}

std::optional<PortRange> StackSnapshot::tcpPortRange() const {
    const Ref range = inTcpOptionsPortRange(tcpOptions());
    if (!range) {
        return std::nullopt;
    }
    return PortRange{inTcpPortRangeFirstPort(range), inTcpPortRangeCount(range)};
}

std::optional<PortRange> StackSnapshot::udpPortRange() const {
    const Ref range = inUdpOptionsPortRange(Ref(inOptionsUdpOptions(options_)));
    if (!range) {
        return std::nullopt;
    }
    return PortRange{inUdpPortRangeFirstPort(range), inUdpPortRangeCount(range)};
}

bool StackSnapshot::tryResolveScope(TraceSite site) {
    if (!interface_ || !inAddressIsV6(address_) || !inAddressIsLinkLocalUnicast(address_)) {
        return true;
    }
    inNwInterfaceTraceCompleteAnchor(interface_, site.trace.anchor());
    if (!in___NwInterfaceTryResolveInterfaceIndex(interface_, &scopeId_)) {
        site.failure("in___NwInterfaceTryResolveInterfaceIndex(): false");
        return false;
    }
    if (!std::in_range<uint32_t>(scopeId_)) {
        site.failure("IN_ADDRESS_SCOPE_ID_OK(): false");
        return false;
    }
    return true;
}

bool StackSnapshot::bind(int socket, int64_t optionalPort) const {
    SocketAddress local;
    in___AddressConvertToSockaddrWithScopeId(address_, &local.storage, &local.length,
                                             optionalPort == -1 ? 0 : optionalPort, scopeId_);
    return ::bind(socket, local.get(), local.length) == 0;
}

bool StackSnapshot::tryBind(int socket, int64_t optionalPort, std::optional<PortRange> range, TraceSite site) const {
    if (optionalPort == -1 && range) {
        if (range->search([&](int64_t port) { return bind(socket, port); })) {
            return true;
        }
        site.failure("bind(): -1, portRange: %i-%i", range->firstPort, range->lastPort());
        return false;
    }
    if (bind(socket, optionalPort)) {
        return true;
    }
    site.callFailed("bind");
    return false;
}

}  // namespace in
