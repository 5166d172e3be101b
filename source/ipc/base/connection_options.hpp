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

const ConnectionOptions& connectionOptions(IpcClientOptions* options);
const ConnectionOptions& connectionOptions(IpcServerOptions* options);

}  // namespace ipc

// clang-format off
#define IPC___DEFINE_NAMED_OBJECT(Type, prefix, Field, member) \
    PB_DEFINE_OPTIONAL(Type, prefix##Field, prefix##Set##Field, prefix##Has##Field, prefix##Del##Field, member); \
    PB_DEFINE_CHECKED_OPTIONAL(Type, prefix##Field##Name, prefix##Set##Field##Name, prefix##Has##Field##Name, prefix##Del##Field##Name, member##Name, csObjectRecordNameOk( member##Name ))

/// Defines the exported accessors of all these options.
#define IPC_DEFINE_CONNECTION_OPTIONS(Type, prefix)                                                           \
    PB_DEFINE_CHECKED_SETTING(Type, prefix##Transport, prefix##TransportDefault, prefix##SetTransport, prefix##SetTransportDefault, transport, transport, IPC_TRANSPORT_OK( transport ));  \
    IPC___DEFINE_NAMED_OBJECT(Type, prefix, InStack, inStack);                                                \
    IPC___DEFINE_NAMED_OBJECT(Type, prefix, InsStack, insStack);                                              \
    IPC___DEFINE_NAMED_OBJECT(Type, prefix, InQosStack, inQosStack);                                          \
    IPC___DEFINE_NAMED_OBJECT(Type, prefix, InFilter, inFilter);                                              \
    int64_t prefix##Port(Type* options) {                                                                     \
        PB_ASSERT(options);                                                                                   \
        return options->port();                                                                               \
    }                                                                                                         \
    bool prefix##PortDefault(Type* options) {                                                                 \
        PB_ASSERT(options);                                                                                   \
        return !options->chosenPort;                                                                          \
    }                                                                                                         \
    void prefix##SetPort(Type** options, int64_t port) {                                                      \
        PB_ASSERT_AS(IN_TCP_PORT_OK(port), "IN_TCP_PORT_OK( port )");                                         \
        pb::unshare(options).chosenPort = port;                                                               \
    }                                                                                                         \
    void prefix##SetPortDefault(Type** options) {                                                             \
        pb::unshare(options).chosenPort.reset();                                                              \
    }                                                                                                         \
    bool prefix##HasMaxFrameSize(Type* options) {                                                             \
        return prefix##MaxFrameSize(options) != -1;                                                           \
    }                                                                                                         \
    void prefix##DelMaxFrameSize(Type** options) {                                                            \
        pb::unshare(options).maxFrameSize.set(-1);                                                            \
    }                                                                                                         \
    PB_DEFINE_CHECKED_SETTING(Type, prefix##MaxFrameSize, prefix##MaxFrameSizeDefault, prefix##SetMaxFrameSize, prefix##SetMaxFrameSizeDefault, maxFrameSize, maxFrameSize, maxFrameSize >= 0)
// clang-format on
