/*
 * Opens, marks and binds sockets, and reads their addresses back as endpoints. A StackSnapshot
 * takes a stack's options, address and primary interface once, and its later steps work on these
 * whatever the stack does meanwhile. A caller goes from tryTake to tryResolveScope and then to
 * bind or tryBind, because the scope found in the second step becomes part of the address that is
 * bound. Where a failure is traced, its text comes from the caller.
 */
#include "base/socket.hpp"

#include <in/in_nw_interface.h>

#include <netinet/in.h>

namespace in {
namespace {

// Serves both ends of a socket, since getsockname and getpeername have the same signature.
std::optional<Endpoint> queryEndpoint(int socket, decltype(getsockname) query, const tr::Stream& trace,
                                      CallFailedText failed) {
    // The length goes in as the room available and comes back as the size of the address written,
    // which fromSockaddr needs.
    SocketAddress address;
    if (query(socket, address.get(), &address.length) == -1) {
        traceCallFailed(trace, failed);
        return std::nullopt;
    }
    return Endpoint::fromSockaddr(address.get(), address.length, nullptr);
}

// Stays AF_UNSPEC if the query fails, and markSocket then leaves out the IPv6 option.
int familyOf(int socket) {
    int family = AF_UNSPEC;
    socklen_t length = sizeof family;
    getsockopt(socket, SOL_SOCKET, SO_DOMAIN, &family, &length);
    return family;
}

}  // namespace

pb::Descriptor tryOpenSocket(InAddress* address, int type, const tr::Stream& trace, CallFailedText failed) {
    const int family = inAddressIsV4(address) ? AF_INET : AF_INET6;
    // Passing the flags with the type sets them as the socket is created, so no other thread can
    // fork and exec while the descriptor is still inheritable.
    pb::Descriptor opened(socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!opened) {
        traceCallFailed(trace, failed);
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
    // Fetched once, so that the TOS and the priority come from the same options.
    const Ref options = inQosStackOptions(qosStack);
    const int tos = static_cast<int>(inQosOptionsLayer3Tos(options));
    // IP_TOS also changes the priority, which therefore comes last. On an IPv6 socket it marks the IPv4-mapped
    // traffic alone, and the traffic class marks the rest.
    setOption(socket, IPPROTO_IP, IP_TOS, tos);
    if (familyOf(socket) == AF_INET6) {
        setOption(socket, IPPROTO_IPV6, IPV6_TCLASS, tos);
    }
    setOption(socket, SOL_SOCKET, SO_PRIORITY, static_cast<int>(inQosOptionsLayer2Pcp(options)));
}

std::optional<Endpoint> localEndpoint(int socket, const tr::Stream& trace, CallFailedText failed) {
    return queryEndpoint(socket, getsockname, trace, failed);
}

std::optional<Endpoint> remoteEndpoint(int socket, const tr::Stream& trace, CallFailedText failed) {
    return queryEndpoint(socket, getpeername, trace, failed);
}

// One call fetches all the values, so that they belong to the same moment. A stack that is up but
// has no address yet counts as a failure too, and the trace gets both facts.
std::optional<StackSnapshot> StackSnapshot::tryTake(InStack* stack, const tr::Stream& trace, StackDownText down) {
    StackSnapshot taken;
    bool up = false;
    inStackConfiguration(stack, taken.options_.slot(), taken.address_.slot(), taken.interface_.slot(), nullptr, &up);
    if (!up || !taken.address_) {
        trace.failure(down, up, taken.address_);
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

// For all other addresses, and without an interface, the scope stays 0 and the answer is true.
bool StackSnapshot::tryResolveScope(const tr::Stream& trace, const ScopeTexts& texts) {
    if (!interface_ || !inAddressIsV6(address_) || !inAddressIsLinkLocalUnicast(address_)) {
        return true;
    }
    inNwInterfaceTraceCompleteAnchor(interface_, trace.anchor());
    if (!in___NwInterfaceTryResolveInterfaceIndex(interface_, &scopeId_)) {
        trace.failure(texts.unresolved);
        return false;
    }
    // The scope id of an IPv6 socket address has 32 bits, so a negative index or one above
    // 4294967295 could not be passed on intact.
    if (!std::in_range<uint32_t>(scopeId_)) {
        trace.failure(texts.outOfRange);
        return false;
    }
    return true;
}

bool StackSnapshot::bind(int socket, int64_t optionalPort) const {
    SocketAddress local;
    // Port 0 is how bind is asked to pick a free port, hence the translation of -1.
    in___AddressConvertToSockaddrWithScopeId(address_, &local.storage, &local.length,
                                             optionalPort == -1 ? 0 : optionalPort, scopeId_);
    return ::bind(socket, local.get(), local.length) == 0;
}

// The range matters only for the port -1. A given port is tried alone, whether or not it lies in
// the range.
bool StackSnapshot::tryBind(int socket, int64_t optionalPort, std::optional<PortRange> range, const tr::Stream& trace,
                            const BindTexts& texts) const {
    if (optionalPort == -1 && range) {
        // Any failure to bind moves the search on to the next port, not just a port in use. An
        // empty range fails without an attempt.
        if (range->search([&](int64_t port) { return bind(socket, port); })) {
            return true;
        }
        trace.failure(texts.rangeExhausted, range->firstPort, range->lastPort());
        return false;
    }
    if (bind(socket, optionalPort)) {
        return true;
    }
    traceCallFailed(trace, texts.failed);
    return false;
}

}  // namespace in
