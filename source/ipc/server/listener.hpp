#pragma once

#include <in/in_tcp_channel_listener.h>
#include <ins/ins_tls_channel_listener.h>

#include <functional>

#include "base/stack_observers.hpp"
#include "transport/connection.hpp"

namespace ipc {

/// A TCP listener or a TLS listener, behind the operations that they share. Its failures go to the server's trace.
class Listener {
public:
    /// All that a listener is made from; when any of it changes, the server needs a new one.
    struct Setup {
        int64_t transport = IPC_TRANSPORT_TLS;
        int64_t port = 0;
        Stacks stacks;

        bool operator==(const Setup&) const = default;
    };

    explicit Listener(const tr::Stream& trace) : trace_(trace) {}

    bool isOpen() const { return tcp_ || tls_; }
    /// Opens the listener unless it is open already, and anew if it has failed. That does not always succeed.
    void ensureOpen(const Setup& setup);
    void close();

    /// Hands over the waiting connections, up to a batch. The alertable fires for the next one, the signalable on a
    /// failure.
    void acceptBatch(const std::function<void(Connection)>& take, PbAlertable* alertable, PbSignalable* signalable);

private:
    void open(const Setup& setup);

    const tr::Stream& trace_;
    Ref<InTcpChannelListener> tcp_;
    Ref<InsTlsChannelListener> tls_;
};

}  // namespace ipc
