#include "connection.hpp"

#include <in/in_tcp_channel_peer.h>
#include <ins/ins_tls_channel_listener.h>
#include <pb/pb_process_system.h>

#include <algorithm>

#include "admission_clock.hpp"
#include "tcp_bio.hpp"

namespace ins {
namespace {

/// A client answers each flight of the server at once, and sends its hello as soon as it has connected. This gives it
/// a round trip and two retransmissions on a path that loses packets.
constexpr int64_t turnTimeoutMs = 5000;

constexpr char processName[] = "ins___TlsChannelImpProcessFunc";

}  // namespace

Connection::Connection(tr::Stream trace, Session session, InTcpChannel* tcp, PendingHandshakes* pending)
    : trace_(std::move(trace)), tcp_(tcp), pending_(pending), session_(std::move(session)) {
    session_.peerCheck.attachTo(session_.ssl.get());
    useChannel(session_.ssl.get(), tcp_);
    pbSignalAddSignal(error_, end_);
    inTcpChannelErrorAddSignalable(tcp_, errorSetter_);
}

void Connection::start() {
    std::vector<Ref<Connection>> crowdedOut;
    {
        const pb::MonitorGuard guard(monitor_);
        const Ref domain = pending_ ? Ref(ins___TlsChannelListenerHandshakeDomain())
                                    : Ref(pb___ProcessSystemDomainForPriority(PB_PROCESS_PRIORITY_LOW));
        handshake_ = Handshake{pb::process<&Connection::run>(this, processName, domain)};
        handshakeStart_ = pbTimestamp();
        pbTimerScheduleCapped(handshake_->deadline, session_.handshakeTimeout);
        inTcpChannelActiveAddSignalable(tcp_, handshake_->signalable);
        inTcpChannelEndAddSignalable(tcp_, handshake_->signalable);
        if (pending_) {
            onHandshakeDomain_ = true;
            beginClientsTurn();
            // The handshake runs in its own process, not in the one that accepts: a hello costs a signature, and so
            // the hellos of many clients share the workers. One whose hello waits unread is not taken for stalled.
            crowdedOut = pending_->admit(this, session_.maxPendingHandshakes);
        }
    }
    for (const Ref<Connection>& connection : crowdedOut) {
        connection->drop();
    }
}

void Connection::close() {
    const pb::MonitorGuard guard(monitor_);
    if (handshake_) {
        endHandshake();
    } else if (!pbSignalAsserted(error_)) {
        SSL_shutdown(session_.ssl.get());
    }
}

void Connection::drop() {
    const pb::MonitorGuard guard(monitor_);
    if (handshake_) {
        fail("too many connections are in their handshake");
        endHandshake();
    }
}

/// As the kernel counts them against what the last step left read, since the receive alert is set from the start until
/// a step has tried to read, and so a connection whose first step is yet to run would seem to have been heard.
bool Connection::hasUnreadBytes() const {
    if (const int64_t received = in___TcpChannelPeerBytesReceived(Ref(inTcpChannelPeer(tcp_))); received >= 0) {
        return received > bytesTakenIn_.load(std::memory_order_relaxed);
    }
    const Ref arrived = pbSignalCreate();
    const Ref alertable = pbAlertableCreateWithSignal(arrived);
    inTcpChannelReceiveAddAlertable(tcp_, alertable);
    inTcpChannelReceiveDelAlertable(tcp_, alertable);
    return pbSignalAsserted(arrived);
}

int64_t Connection::bytesRead() const {
    const pb::MonitorGuard guard(monitor_);
    return static_cast<int64_t>(BIO_number_read(SSL_get_rbio(session_.ssl.get())));
}

int64_t Connection::handshakeWorker() const {
    const pb::MonitorGuard guard(monitor_);
    return handshake_ && onHandshakeDomain_ ? pb___ProcessHomeWorker(handshake_->process) : -1;
}

void Connection::run() {
    const pb::MonitorGuard guard(monitor_);
    if (!handshake_) {
        return;
    }
    if (!pbTimerScheduled(handshake_->deadline)) {
        if (!pbSignalAsserted(end_)) {
            fail("the handshake timed out");
        }
    } else if (waitsForTurn()) {
        return;
    } else {
        // What has come is taken in before the client's time is judged, since a busy worker may run this late.
        const bool mayHoldTurn = onHandshakeDomain_;
        shakeHands();
        if (mayHoldTurn) {
            pending_->endTurn(this);
        }
        if (pending_ && !pbSignalAsserted(end_) && !pbSignalAsserted(active_) && clientsTurnIsOver()) {
            fail("the client's next flight did not come in time");
        }
    }
    if (pbSignalAsserted(active_) || pbSignalAsserted(end_)) {
        endHandshake();
    }
}

void Connection::shakeHands() {
    SSL* ssl = session_.ssl.get();
    const uint64_t sent = BIO_number_written(SSL_get_wbio(ssl));
    const uint64_t taken = BIO_number_read(SSL_get_rbio(ssl));
    const OSSL_HANDSHAKE_STATE state = SSL_get_state(ssl);
    ERR_clear_error();
    const int outcome = SSL_do_handshake(ssl);
    bytesTakenIn_ = static_cast<int64_t>(BIO_number_read(SSL_get_rbio(ssl)));
    if (outcome == 1) {
        activate();
        return;
    }
    awaitOrEnd(handshake_->alertable);
    if (pending_ && !pbSignalAsserted(end_)) {
        noteStep({.flightSent = BIO_number_written(SSL_get_wbio(ssl)) != sent,
                  .tookIn = BIO_number_read(SSL_get_rbio(ssl)) != taken,
                  .advanced = SSL_get_state(ssl) != state});
    }
}

/// A step that takes in what has come may cost a signature, and so waits for its source's turn. A client that has
/// closed, or whose channel failed, is heard at once.
bool Connection::waitsForTurn() {
    return onHandshakeDomain_ && !pbSignalAsserted(end_) && !inTcpChannelEnd(tcp_) && hasBytesToTakeIn() &&
           !pending_->takeTurn(this, handshake_->process);
}

/// As the kernel counts them, since the poller may tell of them late.
bool Connection::hasBytesToTakeIn() const {
    const int64_t received = in___TcpChannelPeerBytesReceived(Ref(inTcpChannelPeer(tcp_)));
    if (received < 0) {
        return hasUnreadBytes();
    }
    return static_cast<uint64_t>(received) > BIO_number_read(SSL_get_rbio(session_.ssl.get()));
}

void Connection::beginClientsTurn() {
    clientMoved_ = false;
    const int64_t turnMs = std::min(turnTimeoutMs, session_.handshakeTimeout);
    clientsTurnEnds_ = admissionNow() + std::chrono::milliseconds(turnMs);
    pbTimerSchedule(handshake_->clientsTurn, turnMs);
}

/// By the admission's clock, which a test may hold: while that has not come so far, the timer is set again for what is
/// left.
bool Connection::clientsTurnIsOver() {
    if (pbTimerScheduled(handshake_->clientsTurn)) {
        return false;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(clientsTurnEnds_ - admissionNow());
    if (left.count() <= 0) {
        return true;
    }
    pbTimerSchedule(handshake_->clientsTurn, left.count());
    return false;
}

/// The record layer passes nothing on before a whole record has come, and the state moves on with each handshake
/// message that it passes, so a client that sends a part of a record, or nothing, still waits to be heard.
void Connection::noteStep(Step step) {
    if (step.flightSent) {
        if (sentFinished()) {
            leaveHandshakeDomain();
        }
        beginClientsTurn();
        pending_->asks(this, askedToRetryHello() ? PendingHandshakes::Asks::noWork : PendingHandshakes::Asks::work);
    } else if (step.advanced || clientMoved_) {
        clientMoved_ = true;
        pending_->moves(this);
    } else {
        pending_->waits(this, step.tookIn);
    }
}

/// In TLS 1.3, whose server waits in this state for the client's last flight, early data or not. It waits in it too
/// after a request to retry the hello, for the hello that it signs an answer to, and then it has sent no Finished yet.
/// A flight of TLS 1.2 that ends with the server's hello done leaves it in another state.
bool Connection::sentFinished() const {
    const SSL* ssl = session_.ssl.get();
    uint8_t finished[EVP_MAX_MD_SIZE];
    return SSL_get_state(ssl) == TLS_ST_EARLY_DATA && SSL_get_finished(ssl, finished, sizeof finished) > 0;
}

/// The server waits then in the same state as after its Finished, but has not sent one.
bool Connection::askedToRetryHello() const {
    return SSL_get_state(session_.ssl.get()) == TLS_ST_EARLY_DATA && !sentFinished();
}

/// The flight that ends with the server's Finished is the one that it signs, and what is left of the handshake costs it
/// little. So the handshake goes on with the low priority's work, and a client one flight from its end does not wait
/// behind the hellos of newcomers. The new process takes the next step at once, and waits from there.
void Connection::leaveHandshakeDomain() {
    {
        const Handshake& left = *handshake_;
        inTcpChannelActiveDelSignalable(tcp_, left.signalable);
        inTcpChannelEndDelSignalable(tcp_, left.signalable);
        inTcpChannelReceiveDelAlertable(tcp_, left.alertable);
        inTcpChannelSendDelAlertable(tcp_, left.alertable);
        pbProcessHalt(left.process);
    }
    onHandshakeDomain_ = false;
    handshake_ = Handshake{pb::process<&Connection::run>(this, processName)};
    pbTimerScheduleCapped(handshake_->deadline,
                          session_.handshakeTimeout - pbTimestampDiff(pbTimestamp(), handshakeStart_));
    inTcpChannelActiveAddSignalable(tcp_, handshake_->signalable);
    inTcpChannelEndAddSignalable(tcp_, handshake_->signalable);
    pbProcessSchedule(handshake_->process);
}

void Connection::activate() {
    const SSL* ssl = session_.ssl.get();
    // No handshake should get here unverified. This holds even if a setting of the context went wrong.
    if (!SSL_get0_peer_certificate(ssl) || SSL_get_verify_result(ssl) != X509_V_OK) {
        fail("the peer is not verified");
        return;
    }
    trace_.text("[ins::Connection::activate()] %lc, %lc", SSL_get_version(ssl), SSL_get_cipher_name(ssl));
    pbSignalAssert(active_);
    pbAlertSet(sendable_.alert);
    pbAlertSet(receivable_.alert);
    // A mapped channel ends by itself when its mapping fails, and tells of that by no alert.
    inTcpChannelEndAddSignalable(tcp_, receivableSetter_);
}

/// The process stops first. Its place in the pending handshakes goes before the handshake does: the place holds the
/// process too, and the last reference to it must not go under their lock.
void Connection::endHandshake() {
    pbProcessHalt(handshake_->process);
    if (pending_) {
        pending_->remove(this);
    }
    handshake_.reset();
}

template <class Operation>
int64_t Connection::transfer(const Readiness& readiness, Operation operation) {
    const pb::MonitorGuard guard(monitor_);
    if (!pbSignalAsserted(active_)) {
        return 0;
    }
    if (pbSignalAsserted(end_)) {
        pbAlertUnset(readiness.alert);
        return 0;
    }

    ERR_clear_error();
    size_t count = 0;
    if (operation(session_.ssl.get(), &count) == 1) {
        pbAlertSet(readiness.alert);
        return static_cast<int64_t>(count);
    }
    pbAlertUnset(readiness.alert);
    awaitOrEnd(readiness.setter);
    return 0;
}

int64_t Connection::send(std::span<const uint8_t> bytes) {
    return transfer(sendable_,
                    [&](SSL* ssl, size_t* sent) { return SSL_write_ex(ssl, bytes.data(), bytes.size(), sent); });
}

int64_t Connection::receive(std::span<uint8_t> destination) {
    return transfer(receivable_, [&](SSL* ssl, size_t* received) {
        return SSL_read_ex(ssl, destination.data(), destination.size(), received);
    });
}

void Connection::awaitOrEnd(PbAlertable* alertable) {
    const SSL* ssl = session_.ssl.get();
    const int outcome = SSL_get_error(ssl, 0);
    if (outcome == SSL_ERROR_ZERO_RETURN) {
        peerClosed();
    } else if (outcome != SSL_ERROR_WANT_READ && outcome != SSL_ERROR_WANT_WRITE) {
        const long verdict = SSL_get_verify_result(ssl);
        fail(verdict != X509_V_OK ? X509_verify_cert_error_string(verdict) : lastFailure());
    } else if (inTcpChannelError(tcp_)) {
        fail("the TCP channel failed");
    } else if (inTcpChannelEnd(tcp_)) {
        peerClosed();
    } else if (outcome == SSL_ERROR_WANT_READ) {
        inTcpChannelReceiveAddAlertable(tcp_, alertable);
    } else {
        inTcpChannelSendAddAlertable(tcp_, alertable);
    }
}

void Connection::peerClosed() {
    if (!pbSignalAsserted(active_)) {
        fail("the peer closed during the handshake");
        return;
    }
    trace_.text("[ins::Connection::peerClosed()]");
    pbSignalAssert(end_);
}

void Connection::fail(const char* reason) {
    trace_.failure("[ins::Connection::fail()] %lc", reason);
    pbSignalAssert(error_);
}

}  // namespace ins
