#pragma once

#include <in/in_tcp_channel.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>
#include <chrono>
#include <span>

#include "pending_handshakes.hpp"
#include "stack.hpp"

namespace ins {

/// TLS over one TCP channel. A process drives the handshake and ends with it. From then on the caller's thread does
/// the work, and the socket's readiness reaches the caller through alerts alone.
class Connection : public pb::Object<Connection> {
public:
    static constexpr char sortName[] = "INS___TLS_CHANNEL_IMP";

    /// A server's connection counts among the listener's pending handshakes; a client's has none.
    Connection(tr::Stream trace, Session session, InTcpChannel* tcp, PendingHandshakes* pending);

    void start();
    void close();
    /// Ends the handshake, if it still goes on, with an error.
    void drop();
    /// Whether bytes have come that the handshake has not read yet. It takes no monitor.
    bool hasUnreadBytes() const;
    /// From the peer, once the step of the handshake that runs has ended.
    int64_t bytesRead() const;
    /// Of the handshake domain's workers, the one that runs the handshake; -1 once it has ended or left that domain.
    int64_t handshakeWorker() const;

    int64_t send(std::span<const uint8_t> bytes);
    int64_t receive(std::span<uint8_t> destination);

    const tr::Stream& trace() const { return trace_; }
    InTcpChannel* tcp() const { return tcp_; }

    PbSignal* active() const { return active_; }
    PbSignal* end() const { return end_; }
    PbSignal* error() const { return error_; }
    PbAlert* sendable() const { return sendable_.alert; }
    PbAlert* receivable() const { return receivable_.alert; }

private:
    struct Handshake {
        Ref<PbProcess> process;
        Ref<PbSignalable> signalable = pbSignalableCreateWithProcess(process);
        Ref<PbAlertable> alertable = pbAlertableCreateWithProcess(process);
        Ref<PbTimer> deadline = pbTimerCreateWithProcess(process);
        /// A server's, from each of its flights until the client's next flight has come.
        Ref<PbTimer> clientsTurn = pbTimerCreateWithProcess(process);
    };

    /// The alert stays set until an attempt in its direction gets nowhere, so it covers what OpenSSL has buffered.
    struct Readiness {
        Ref<PbAlert> alert = pbAlertCreate();
        Ref<PbAlertable> setter = pbAlertableCreateWithAlert(alert);
    };

    void run();
    void shakeHands();
    bool waitsForTurn();
    bool hasBytesToTakeIn() const;
    void beginClientsTurn();
    bool clientsTurnIsOver();
    bool sentFinished() const;
    bool askedToRetryHello() const;
    void leaveHandshakeDomain();
    /// What a call of the handshake did: sent bytes, took in bytes, or moved the state on.
    struct Step {
        bool flightSent;
        bool tookIn;
        bool advanced;
    };
    void noteStep(Step step);
    void activate();
    void endHandshake();

    template <class Operation>
    int64_t transfer(const Readiness& readiness, Operation operation);

    /// After a call of OpenSSL that got nowhere: waits for what it needs, or ends the connection.
    void awaitOrEnd(PbAlertable* alertable);
    void peerClosed();
    void fail(const char* reason);

    const tr::Stream trace_;
    const Ref<InTcpChannel> tcp_;

    const Ref<PbSignal> active_ = pbSignalCreate();
    const Ref<PbSignal> end_ = pbSignalCreate();
    const Ref<PbSignal> error_ = pbSignalCreate();
    const Ref<PbSignalable> errorSetter_ = pbSignalableCreateWithSignal(error_);
    const Readiness sendable_;
    const Readiness receivable_;
    const Ref<PbSignalable> receivableSetter_ = pbSignalableCreateWithAlert(receivable_.alert);

    const Ref<PendingHandshakes> pending_;

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Session session_;
    std::optional<Handshake> handshake_;
    int64_t handshakeStart_ = 0;
    /// A server's, until it has sent its Finished.
    bool onHandshakeDomain_ = false;
    /// Whether a part of the client's next flight has come since the server's last.
    bool clientMoved_ = false;
    std::chrono::steady_clock::time_point clientsTurnEnds_;
    /// What the handshake had read when its last step ended, for those that hold no monitor of its.
    std::atomic<int64_t> bytesTakenIn_ = 0;
};

}  // namespace ins
