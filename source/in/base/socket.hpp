/// Setting up the sockets of TCP and UDP.
#pragma once

#include <in/in_qos_stack.h>
#include <in/in_stack.h>
#include <pb/cxx/scope.hpp>

#include <optional>

#include "base/endpoint.hpp"
#include "base/port_range.hpp"
#include "base/trace_site.hpp"

namespace in {

struct SocketAddress {
    sockaddr_storage storage = {};
    socklen_t length = sizeof storage;

    sockaddr* get() { return reinterpret_cast<sockaddr*>(&storage); }
};

/// A non-blocking, close-on-exec SOCK_STREAM or SOCK_DGRAM socket for the address's version, or none.
pb::Descriptor tryOpenSocket(InAddress* address, int type, const tr::Stream& trace, CallFailedText failed);

/// For an option without which the socket still works.
void setOption(int socket, int level, int option, int value);

/// Applies the current options of the QoS stack, which may be null.
void markSocket(int socket, InQosStack* qosStack);

std::optional<Endpoint> localEndpoint(int socket, const tr::Stream& trace, CallFailedText failed);
std::optional<Endpoint> remoteEndpoint(int socket, const tr::Stream& trace, CallFailedText failed);

/// What a caller of StackSnapshot::tryResolveScope says when the interface has no index, or one out of range.
struct ScopeTexts {
    const char* unresolved;
    const char* outOfRange;
};

/// What a caller of StackSnapshot::tryBind says when no port of the range was free (`%i-%i` takes the range), or
/// when binding failed.
struct BindTexts {
    pb::Format<int64_t, int64_t> rangeExhausted;
    CallFailedText failed;
};

/// A stack at one moment, as the place to bind sockets to.
class StackSnapshot {
public:
    /// Nothing while the stack is down or has no address.
    static std::optional<StackSnapshot> tryTake(InStack* stack, const tr::Stream& trace, StackDownText down);

    InAddress* address() const { return address_; }
    Ref<InTcpOptions> tcpOptions() const { return inOptionsTcpOptions(options_); }
    std::optional<PortRange> tcpPortRange() const;
    std::optional<PortRange> udpPortRange() const;

    /// Comes before binding: a link-local IPv6 address can be bound only together with its interface.
    bool tryResolveScope(const tr::Stream& trace, const ScopeTexts& texts);

    /// On false, errno says why. With the port -1 the system chooses.
    bool bind(int socket, int64_t optionalPort) const;
    /// Binds to the port if one is given, else to a free one of the range, else to any.
    bool tryBind(int socket, int64_t optionalPort, std::optional<PortRange> range, const tr::Stream& trace,
                 const BindTexts& texts) const;

private:
    Ref<InOptions> options_;
    Ref<InAddress> address_;
    Ref<InNwInterface> interface_;
    int64_t scopeId_ = 0;
};

}  // namespace in
