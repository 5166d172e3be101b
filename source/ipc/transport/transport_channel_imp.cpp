#include "transport/transport_channel_imp.hpp"

#include <limits>

namespace ipc {
namespace {

/// Beyond this, messages wait in the socket until the owner has taken some.
constexpr int64_t maxReadAhead = 1024 * 1024;
/// Beyond this, the channel is congested.
constexpr int64_t maxUnwritten = 16 * 1024 * 1024;
/// Those who wait for a congestion to pass are woken at this, so that a peer that reads slowly does not wake them for
/// every few kilobytes that it takes.
constexpr int64_t drainedUnwritten = maxUnwritten / 2;
/// After so many reads, a peer that keeps sending makes way for the worker's other processes.
constexpr int maxReadsInARow = 32;

}  // namespace

TransportChannelImp::TransportChannelImp(Connection connection, int64_t maxFrameSize, Reading reading, TrAnchor* anchor)
    : trace("IPC_TRANSPORT_CHANNEL", anchor),
      connection_(std::move(connection)),
      reading_(reading),
      reader_(maxFrameSize, trace) {
    const bool suppressTrace = connection_.tcpFlags() & IN_TCP_FLAG_SUPPRESS_TRACE;
    PB_ASSERT(suppressTrace);
    connection_.complete(trace.anchor());
    trStreamSetPayloadTypeCstr(trace, "PB_BUFFER", -1);
    trace.text("[ipc___TransportChannelImpCreate()] suppressTrace: %b", suppressTrace);
}

void TransportChannelImp::start() {
    process_ = pb::process<&TransportChannelImp::run>(this, "ipc___TransportChannelImpProcessFunc");
    signalable_ = pbSignalableCreateWithProcess(process_);
    alertable_ = pbAlertableCreateWithProcess(process_);
    connection_.awaitEnd(signalable_);
    run();
}

void TransportChannelImp::halt() {
    trace.text("[ipc___TransportChannelImpHalt()]");
    pbProcessHalt(process_);
}

Ref<PbBuffer> TransportChannelImp::receive() {
    const pb::LockGuard guard(&lock_);
    const bool wasFull = reader_.backlog() >= maxReadAhead;
    Ref message = reader_.take();
    if (reader_.backlog() == 0) {
        pbAlertUnset(receivable);
    }
    if (wasFull && reader_.backlog() < maxReadAhead) {
        pbProcessSchedule(process_);
    }
    return message;
}

void TransportChannelImp::send(PbBuffer* message) {
    PB_ASSERT(message);
    PB_ASSERT_AS(pbBufferBitIsAligned(message), "pbBufferBitIsAligned( message )");
    enqueue({message, nullptr});
    pbProcessSchedule(process_);
}

Ref<PbBuffer> TransportChannelImp::pull(PbAlertable* alertable) {
    const pb::LockGuard guard(&lock_);
    if (reader_.backlog() == 0) {
        write();
        readUntil(1, alertable);
    }
    return reader_.take();
}

int64_t TransportChannelImp::enqueue(const EncodedMessage& message) {
    trace.message(TR_LEVEL_PAYLOAD, nullptr, "[ipc___TransportChannelImpSend()] bytes: %i", message.length());
    const pb::LockGuard guard(&lock_);
    if (state_ == State::ended) {
        return std::numeric_limits<int64_t>::max();
    }
    writer_.append(message);
    return writer_.appended();
}

void TransportChannelImp::flush() {
    const pb::LockGuard guard(&lock_);
    write();
}

int64_t TransportChannelImp::sentBytes() {
    const pb::LockGuard guard(&lock_);
    return writer_.sent();
}

bool TransportChannelImp::congested(PbAlertable* alertable) {
    const pb::LockGuard guard(&lock_);
    if (!open() || writer_.backlog() <= maxUnwritten) {
        return false;
    }
    connection_.awaitSendable(alertable);
    return true;
}

bool TransportChannelImp::congestedUntilDrained(PbSignalable* signalable) {
    const pb::LockGuard guard(&lock_);
    if (!open() || writer_.backlog() <= maxUnwritten) {
        return false;
    }
    if (!drained_) {
        drained_ = pbSignalCreate();
    }
    pbSignalAddSignalable(drained_, signalable);
    return true;
}

void TransportChannelImp::run() {
    const pb::LockGuard guard(&lock_);
    followConnection();
    write();
    if (reading_ == Reading::ahead) {
        readUntil(maxReadAhead, alertable_);
        if (reader_.backlog() > 0) {
            pbAlertSet(receivable);
        }
    }
}

void TransportChannelImp::followConnection() {
    const bool tcp = connection_.isTcp();
    if (state_ != State::ended && connection_.end()) {
        const bool failed = connection_.error();
        if (failed) {
            trace.failure(tcp ? "[ipc___TransportChannelImpProcessFunc()] inTcpChannelError(): true"
                              : "[ipc___TransportChannelImpProcessFunc()] insTlsChannelError(): true");
        }
        trace.text(tcp ? "[ipc___TransportChannelImpProcessFunc()] inTcpChannelEnd(): true"
                       : "[ipc___TransportChannelImpProcessFunc()] insTlsChannelEnd(): true");
        finish(failed);
    } else if (state_ == State::connecting && connection_.active()) {
        trace.text(tcp ? "[ipc___TransportChannelImpProcessFunc()] inTcpChannelActive(): true"
                       : "[ipc___TransportChannelImpProcessFunc()] insTlsChannelActive(): true");
        state_ = State::open;
        pbSignalAssert(active);
    } else if (state_ == State::connecting) {
        connection_.awaitActive(signalable_);
    }
}

/// If it stops short of that backlog and the channel lives on, the alertable fires when it is worth going on.
void TransportChannelImp::readUntil(int64_t backlog, PbAlertable* alertable) {
    while (open() && reader_.backlog() < backlog) {
        if (++readsInARow_ > maxReadsInARow) {
            readsInARow_ = 0;
            pb___AlertableAlert(alertable);
            return;
        }
        if (!reader_.readFrom(connection_)) {
            readsInARow_ = 0;
            connection_.awaitReceivable(alertable);
            return;
        }
        if (reader_.failed()) {
            trace.failure("[ipc___TransportChannelImpProcessFunc()] ipc___TransportChannelImpTryDecodeFrame(): false");
            finish(true);
        }
    }
}

void TransportChannelImp::write() {
    if (open() && !writer_.writeTo(connection_)) {
        connection_.awaitSendable(alertable_);
    }
    if (writer_.backlog() <= drainedUnwritten) {
        announceDrained();
    }
}

void TransportChannelImp::announceDrained() {
    if (const Ref drained = std::move(drained_)) {
        pbSignalAssert(drained);
    }
}

void TransportChannelImp::finish(bool failed) {
    state_ = State::ended;
    writer_.drop();
    announceDrained();
    outcome.finish(failed);
}

}  // namespace ipc
