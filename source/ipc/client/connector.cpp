/*
 * Turns a client's configuration into a transport channel, over plain TCP or TLS. The session
 * calls advance() again and again: the first call checks that everything needed is there and
 * either connects straight to an address or starts a DNS lookup, and a later call connects once
 * the lookup has ended. No value means not yet, a null channel means failure, and the reason is
 * then in the trace.
 */
#include "client/connector.hpp"

#include <in/in_tcp_channel.h>
#include <ins/ins_tls_channel.h>

#include "transport/transport_channel.hpp"

namespace ipc {
namespace {

/// The server must prove to be what the client asked for: the domain name if there is one, else the address.
Ref<InsPolicy> policyFor(InAddress* address, PbString* domainName) {
    const Ref name =
        domainName ? cryX509SanCreateDnsName(domainName) : cryX509SanCreateIpAddress(Ref(inAddressToBuffer(address)));
    Ref names = cryX509SansCreate();
    cryX509SansSet(names.slot(), name);

    Ref policy = insPolicyCreate();
    insPolicySetAcceptableSans(policy.slot(), names);
    // TLS server name indication carries host names, not IP addresses, so it is left out when the
    // host is an address.
    if (domainName) {
        insPolicySetSniServerName(policy.slot(), domainName);
    }
    return policy;
}

}  // namespace

std::optional<Ref<IpcTransportChannel>> Connector::advance(PbSignalable* signalable) {
    const Ref host = ipcClientOptionsHost(options_);
    // No lookup under way means that this is the first step, so the checks are made once and not
    // at each wake-up.
    if (!lookup_) {
        if (const char* missing = whatIsMissing()) {
            return fail(missing);
        }
        trace_.text("[ipc___ClientSessionImpTryCreateTransportChannel()] transport: %~s",
                    ipcTransportToString(ipcClientOptionsTransport(options_)));
        // A host written as an address needs no lookup. It goes on without a domain name, so the
        // certificate must name the address itself.
        if (const Ref address = inAddressTryCreateFromString(host)) {
            return open(address, nullptr);
        }
        lookup_ = inDnsQueryAddressesCreate(stacks_.in, host, trace_.anchor());
        // Added before the test below, so a lookup that ends in between is not missed.
        inDnsQueryAddressesEndAddSignalable(lookup_, signalable);
    }
    if (!inDnsQueryAddressesEnd(lookup_)) {
        return std::nullopt;
    }
    // The lookup is cleared as its result is taken, whether or not it found an address.
    const Ref address = inDnsQueryAddressesBestAddress(std::exchange(lookup_, nullptr));
    // The host is passed on as the domain name, so the certificate is checked against the name
    // that was asked for and not the address found.
    return address ? open(address, host)
                   : fail("[ipc___ClientSessionImpTryCreateTransportChannel()] inDnsQueryAddressesBestAddress(): null");
}

const char* Connector::whatIsMissing() const {
    if (!stacks_.in) {
        return "[ipc___ClientSessionImpTryCreateTransportChannel()] inStack: null";
    }
    // Needed for TLS only: over plain TCP a null insStack is fine. A null QoS stack is not checked
    // at all and is passed on as it is.
    if (usesTls() && !stacks_.ins) {
        return "[ipc___ClientSessionImpTryCreateTransportChannel()] insStack: null";
    }
    // A null filter alone does not tell whether one was wanted, so this flag is what keeps an
    // unfiltered connection from being made.
    if (stacks_.filterMissing) {
        return "[ipc___ClientSessionImpTryCreateTransportChannel()] inFilter: null";
    }
    return ipcClientOptionsHasHost(options_)
               ? nullptr
               : "[ipc___ClientSessionImpTryCreateTransportChannel()] ipcClientOptionsHasHost(): false";
}

Ref<IpcTransportChannel> Connector::open(InAddress* address, PbString* domainName) const {
    const Ref server = inTcpAddressCreate(address, ipcClientOptionsPort(options_));
    // The policy is built for TLS only, as plain TCP has no certificate to check.
    return usesTls() ? openTls(server, policyFor(address, domainName)) : openTcp(server);
}

Ref<IpcTransportChannel> Connector::openTcp(InTcpAddress* server) const {
    const Ref channel =
        inTcpChannelTryCreate(stacks_.in, stacks_.qos, nullptr, stacks_.filter, -1, server, tcpFlags, trace_.anchor());
    if (!channel) {
        return fail("[ipc___ClientSessionImpTryCreateTransportChannel()] inTcpChannelTryCreate(): false");
    }
    return createPulledChannel(Connection(channel), ipcClientOptionsMaxFrameSize(options_), trace_.anchor());
}

Ref<IpcTransportChannel> Connector::openTls(InTcpAddress* server, InsPolicy* policy) const {
    const Ref channel = insTlsChannelTryCreate(stacks_.ins, policy, stacks_.in, stacks_.qos, nullptr, stacks_.filter,
                                               -1, server, tcpFlags, trace_.anchor());
    if (!channel) {
        return fail("[ipc___ClientSessionImpTryCreateTransportChannel()] insTlsChannelTryCreate(): false");
    }
    return createPulledChannel(Connection(channel), ipcClientOptionsMaxFrameSize(options_), trace_.anchor());
}

Ref<IpcTransportChannel> Connector::fail(const char* text) const {
    trace_.failure(text);
    // Where advance() returns this, it becomes a value that holds null, which the session takes as
    // a failure and not as a reason to wait.
    return nullptr;
}

}  // namespace ipc
