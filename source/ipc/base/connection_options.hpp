/// The options that servers and clients have in common. Their options classes derive from this after pb::Object.
#pragma once

#include <cs/cs_object.h>
#include <in/in_tcp_address.h>
#include <ipc/ipc_client_options.h>
#include <ipc/ipc_server_options.h>
#include <pb/cxx/options.hpp>

namespace ipc {

struct ConnectionOptions {
    pb::Setting<int64_t, IPC_TRANSPORT_TLS> transport;
    Ref<InStack> inStack;
    Ref<PbString> inStackName;
    Ref<InsStack> insStack;
    Ref<PbString> insStackName;
    Ref<InQosStack> inQosStack;
    Ref<PbString> inQosStackName;
    Ref<InFilter> inFilter;
    Ref<PbString> inFilterName;
    std::optional<int64_t> chosenPort;
    pb::Setting<int64_t, 40'000'000> maxFrameSize;

    /// The chosen port, or else the transport's own.
    int64_t port() const { return chosenPort.value_or(transport.value == IPC_TRANSPORT_TLS ? 12100 : 12101); }

    /// By the transport, the stacks and the filter.
    int64_t compareStacks(const ConnectionOptions& other) const;
    /// By the port and the frame size.
    int64_t compareNumbers(const ConnectionOptions& other) const;

    Ref<PbStore> store(bool full) const;
    void restore(PbStore* store);
};

/// The options that an accessor reads; aborts without them.
const ConnectionOptions& readable(const ConnectionOptions* options);
/// A port that a setter chooses; aborts outside 1 to 65535.
int64_t checkedPort(int64_t port);

const ConnectionOptions& connectionOptions(IpcClientOptions* options);
const ConnectionOptions& connectionOptions(IpcServerOptions* options);

}  // namespace ipc
