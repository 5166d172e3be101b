#include "server/listener.hpp"

#include <in/in_tcp_channel_proposal.h>

#include "transport/transport_channel.hpp"

namespace ipc {
namespace {

/// A run that went on for as long as connections come would look at nothing else, and the timers set in it count from
/// its start, so that a handshake's time-out would have passed before it began. The rest wait for the next run, which
/// comes after every process that waits on this worker: each accepted connection costs about 0.2 ms of it, so that a
/// batch of 64 kept those waiting for 10 ms at a time through a flood, and for 130 ms under a sanitizer.
constexpr int64_t maxAcceptedPerRun = 16;

}  // namespace

void Listener::ensureOpen(const Setup& setup) {
    if (tcp_ && inTcpChannelListenerError(tcp_)) {
        trace_.failure("[ipc___ServerImpProcessFunc()] inTcpChannelListenerError(): true");
        close();
    } else if (tls_ && insTlsChannelListenerError(tls_)) {
        trace_.failure("[ipc___ServerImpProcessFunc()] insTlsChannelListenerError(): true");
        close();
    }
    if (!isOpen()) {
        open(setup);
    }
}

void Listener::close() {
    tcp_ = nullptr;
    tls_ = nullptr;
}

void Listener::acceptBatch(const std::function<void(Connection)>& take, PbAlertable* alertable,
                           PbSignalable* signalable) {
    const auto drain = [&](const auto& listener, auto listen, auto completeAnchor, auto accept) {
        for (int64_t count = 0; count < maxAcceptedPerRun; ++count) {
            const Ref proposal = listen(listener);
            if (!proposal) {
                break;
            }
            completeAnchor(proposal, trace_.anchor(TR_ANCHOR_ENTRY));
            if (const Ref channel = accept(proposal)) {
                take(Connection(channel.get()));
            }
        }
    };
    if (tcp_) {
        drain(tcp_, inTcpChannelListenerListen, inTcpChannelProposalTraceCompleteAnchor, inTcpChannelProposalAccept);
        inTcpChannelListenerErrorAddSignalable(tcp_, signalable);
        inTcpChannelListenerListenAddAlertable(tcp_, alertable);
    } else if (tls_) {
        drain(tls_, insTlsChannelListenerListen, insTlsChannelProposalTraceCompleteAnchor, insTlsChannelProposalAccept);
        insTlsChannelListenerErrorAddSignalable(tls_, signalable);
        insTlsChannelListenerListenAddAlertable(tls_, alertable);
    }
}

void Listener::open(const Setup& setup) {
    const Stacks& stacks = setup.stacks;
    if (!stacks.in) {
        trace_.failure("[ipc___ServerImpProcessFunc()] inStack: null");
    } else if (stacks.filterMissing) {
        trace_.failure("[ipc___ServerImpProcessFunc()] inFilter: null");
    } else if (setup.transport == IPC_TRANSPORT_TCP) {
        tcp_ = inTcpChannelListenerTryCreate(stacks.in, stacks.qos, nullptr, stacks.filter, setup.port, tcpFlags,
                                             trace_.anchor());
        if (!tcp_) {
            trace_.failure("[ipc___ServerImpProcessFunc()] inTcpChannelListenerTryCreate(): null");
        }
    } else if (!stacks.ins) {
        trace_.failure("[ipc___ServerImpProcessFunc()] insStack: null");
    } else {
        tls_ = insTlsChannelListenerTryCreate(stacks.ins, stacks.in, stacks.qos, nullptr, stacks.filter, setup.port,
                                              tcpFlags, trace_.anchor());
        if (!tls_) {
            trace_.failure("[ipc___ServerImpProcessFunc()] insTlsChannelListenerTryCreate(): null");
        }
    }
}

}  // namespace ipc
