#include "transport/transport_channel_imp.hpp"

#include <pb/pb_exec.h>

#include <algorithm>
#include <chrono>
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

/// Many peers that do not read could make the server hold their bound each. What all channels leave unwritten beyond
/// this share of each is bounded too, at four channels at their own bound: past it, every channel beyond its share is
/// congested. A peer that reads keeps below its share, or comes back to it as it reads, so it is never held for long.
constexpr int64_t fairUnwritten = 256 * 1024;
constexpr int64_t maxUnwrittenOfAll = 4 * maxUnwritten;
constinit pb::Allowance unwrittenOfAll{maxUnwrittenOfAll};

bool congestedAt(int64_t backlog) {
    return backlog > maxUnwritten || (backlog > fairUnwritten && unwrittenOfAll.passed());
}

bool drainedAt(int64_t backlog) {
    return backlog <= drainedUnwritten && (backlog <= fairUnwritten / 2 || !unwrittenOfAll.passed());
}

/// After so many steps in a row, each a read or a message handed to the owner, a peer that keeps sending makes way for
/// the worker's other processes. Messages count too, as one read may bring hundreds of small requests, each of which
/// its owner answers before it takes the next.
constexpr int maxStepsInARow = 32;
/// A row also ends once it has lasted this long, as steps may cost far more than usual: under a sanitizer, or with the
/// processors shared, each of many small requests may take a millisecond. Every other process on the worker waits out
/// each busy peer's row, and so a new client's first turns would wait seconds behind a hundred of them. Thirty-two
/// steps take well below this on a server that has its processors.
constexpr auto maxRowDuration = std::chrono::milliseconds(2);
/// While another frame waits for room, a frame that holds some must come at 16 KiB a second, counted over windows of
/// 10 s, or its connection ends: so a peer that sends a byte at a time holds no room for long that others need. An
/// administrator's link that carries megabytes is many times as fast, and the window rides out TCP's backoff on a lossy
/// one. A waiting frame is never given up, as the frames that hold room give it back in time.
constexpr int64_t arrivalWindow = 10'000;  // milliseconds
constexpr int64_t minArrivalInWindow = 16 * 1024 * arrivalWindow / 1000;

}  // namespace

TransportChannelImp::TransportChannelImp(Connection connection, int64_t maxFrameSize, Reading reading, TrAnchor* anchor)
    : trace("IPC_TRANSPORT_CHANNEL", anchor),
      connection_(std::move(connection)),
      reading_(reading),
      reader_(maxFrameSize, trace),
      unwrittenBeyondShare_(unwrittenOfAll, maxUnwritten) {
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
    arrivalTimer_ = pbTimerCreateWithProcess(process_);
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
        watchArrival();
    }
    // What is left at the end is handed over in this run, as the owner acts on the end once the run is over.
    if (reader_.backlog() == 0 || (open() && !takeStep(alertable))) {
        return nullptr;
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
    countUnwritten();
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
    if (!open() || !congestedAt(writer_.backlog())) {
        return false;
    }
    connection_.awaitSendable(alertable);
    return true;
}

bool TransportChannelImp::congestedUntilDrained(PbSignalable* signalable) {
    const pb::LockGuard guard(&lock_);
    if (!open() || !congestedAt(writer_.backlog())) {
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
    watchArrival();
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
        if (!takeStep(alertable)) {
            return;
        }
        if (!reader_.readFrom(connection_, alertable)) {
            endRow();
            awaitRoomOrBytes(alertable);
            return;
        }
        if (reader_.failed()) {
            trace.failure("[ipc___TransportChannelImpProcessFunc()] ipc___TransportChannelImpTryDecodeFrame(): false");
            finish(true);
        }
    }
}

/// False once the row is used up: then the alertable fires, so that the rest waits for the next turn. A row is the
/// steps of one run: one that went on into the next run could find itself used up at once, and that turn make no step.
bool TransportChannelImp::takeStep(PbAlertable* alertable) {
    const auto now = std::chrono::steady_clock::now();
    // All through a run, the timestamp is the one at which it started. A run that starts within the millisecond of
    // the last one goes on with its row, which is then at most a millisecond old.
    if (pbTimestamp() != rowRunStart_) {
        rowRunStart_ = pbTimestamp();
        rowStart_ = now;
        stepsInARow_ = 0;
    }
    if (++stepsInARow_ <= maxStepsInARow && now - rowStart_ < maxRowDuration) {
        return true;
    }
    endRow();
    pb___AlertableAlert(alertable);
    return false;
}

void TransportChannelImp::endRow() {
    rowRunStart_ = -1;
}

void TransportChannelImp::awaitRoomOrBytes(PbAlertable* alertable) {
    if (reader_.waitsForRoom()) {
        trace.text("[ipc___TransportChannelImpProcessFunc()] waiting for room for the frame");
    } else {
        connection_.awaitReceivable(alertable);
    }
}

/// Each window of a frame that holds room starts where the last ended, and is judged only if some frame waited for
/// room all through it; so a slow frame with nobody waiting goes on, and one that holds room that others need ends
/// within two windows.
void TransportChannelImp::watchArrival() {
    if (!open() || !reader_.holdsRoom()) {
        if (arrivalWindowEnd_ >= 0) {
            arrivalWindowEnd_ = -1;
            pbTimerUnschedule(arrivalTimer_);
        }
        return;
    }
    const int64_t now = pbTimestamp();
    if (arrivalWindowEnd_ >= 0 && now < arrivalWindowEnd_) {
        return;
    }
    if (arrivalWindowEnd_ >= 0 && arrivesTooSlowly()) {
        trace.failure("[ipc___TransportChannelImpProcessFunc()] frame arrives too slowly for the room that it holds");
        return finish(true);
    }
    arrivalWindowEnd_ = now + arrivalWindow;
    receivedAtWindowStart_ = reader_.received();
    pbTimerScheduleAt(arrivalTimer_, arrivalWindowEnd_);
}

bool TransportChannelImp::arrivesTooSlowly() const {
    const int64_t waitedSince = FrameRoom::waitedForSince();
    return waitedSince >= 0 && waitedSince <= arrivalWindowEnd_ - arrivalWindow &&
           reader_.received() - receivedAtWindowStart_ < minArrivalInWindow;
}

void TransportChannelImp::write() {
    if (open() && !writer_.writeTo(connection_)) {
        connection_.awaitSendable(alertable_);
    }
    countUnwritten();
    if (drainedAt(writer_.backlog())) {
        announceDrained();
    }
}

void TransportChannelImp::countUnwritten() {
    const int64_t change = std::max<int64_t>(writer_.backlog() - fairUnwritten, 0) - unwrittenBeyondShare_.taken();
    if (change > 0) {
        unwrittenBeyondShare_.take(change);
    } else if (change < 0) {
        unwrittenBeyondShare_.giveBack(-change);
    }
}

void TransportChannelImp::announceDrained() {
    if (const Ref drained = std::move(drained_)) {
        pbSignalAssert(drained);
    }
}

void TransportChannelImp::finish(bool failed) {
    state_ = State::ended;
    reader_.abandonFrame();
    writer_.drop();
    countUnwritten();
    announceDrained();
    outcome.finish(failed);
}

}  // namespace ipc
