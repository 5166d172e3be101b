#pragma once

#include <in/in_dns_query_addresses.h>
#include <ins/ins_policy.h>
#include <ipc/ipc_transport_channel.h>

#include <optional>

#include "client/client.hpp"

namespace ipc {

/// Opens the connection of a client session, after looking the host up if it is not an address.
class Connector {
public:
    /// Failures are written to the trace, which must outlive the connector.
    Connector(ClientConfiguration configuration, const tr::Stream& trace)
        : options_(std::move(configuration.options)), stacks_(std::move(configuration.stacks)), trace_(trace) {}

    IpcClientOptions* options() const { return options_; }

    /// The channel, which need not be active yet, or null for a failure. While the host is being looked up it gives
    /// nothing, and is to be called again when the signalable fires.
    std::optional<Ref<IpcTransportChannel>> advance(PbSignalable* signalable);

private:
    bool usesTls() const { return ipcClientOptionsTransport(options_) == IPC_TRANSPORT_TLS; }
    const char* whatIsMissing() const;

    /// The domain name is the one that the address was found under, or null.
    Ref<IpcTransportChannel> open(InAddress* address, PbString* domainName) const;
    Ref<IpcTransportChannel> openTcp(InTcpAddress* server) const;
    Ref<IpcTransportChannel> openTls(InTcpAddress* server, InsPolicy* policy) const;
    Ref<IpcTransportChannel> fail(const char* text) const;

    const Ref<IpcClientOptions> options_;
    const Stacks stacks_;
    const tr::Stream& trace_;
    Ref<InDnsQueryAddresses> lookup_;
};

}  // namespace ipc
