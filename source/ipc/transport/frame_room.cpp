/*
 * Counts what the frames of all connections hold beyond their free room, and wakes those that wait
 * for some. The shared allowance is used without the lock, which guards the alert and the waiting
 * counts; tryTake and giveBack therefore depend on the order of their steps.
 */
#include "transport/frame_room.hpp"

#include <pb/pb_alert.h>
#include <pb/pb_exec.h>
#include <pb/cxx/allowance.hpp>
#include <pb/cxx/component.hpp>
#include <pb/cxx/lock.hpp>

#include <algorithm>
#include <utility>

#include "base/components.hpp"

namespace {

constinit pb::Allowance frameRoom{ipc::maxFrameRoomOfAll};

/// Frames that wait for room register here, and the next frame that gives room back wakes them all.
constinit pb::Lock waitersLock;
constinit pb::Global<PbAlert> roomGivenBack;
constinit int64_t waitingFrames = 0;
constinit int64_t waitedForSince = -1;

// A frame of 100 KiB counts for 36 KiB, one of 64 KiB or less for nothing.
int64_t countedOf(int64_t size) {
    return std::max<int64_t>(size - ipc::freeFrameRoom, 0);
}

}  // namespace

void ipc___FrameRoomStartup() {}

void ipc___FrameRoomShutdown() {
    roomGivenBack = nullptr;
}

namespace ipc {

bool FrameRoom::tryTake(int64_t size, PbAlertable* alertable) {
    // Only the difference is taken, so asking again for the same size on each read costs nothing.
    const int64_t more = countedOf(size) - taken_;
    if (more <= 0) {
        return true;
    }
    if (frameRoom.tryTakeUnlessAlone(more, taken_)) {
        taken_ += more;
        stopWaiting();
        return true;
    }
    const pb::LockGuard guard(&waitersLock);
    // Room given back before the lock was taken has woken nobody.
    if (frameRoom.tryTakeUnlessAlone(more, taken_)) {
        taken_ += more;
        countWaiting(false);
        return true;
    }
    if (!roomGivenBack) {
        roomGivenBack = pbAlertCreate();
    }
    pbAlertAddAlertable(roomGivenBack, alertable);
    countWaiting(true);
    return false;
}

void FrameRoom::take(int64_t size) {
    if (const int64_t more = countedOf(size) - taken_; more > 0) {
        frameRoom.take(more);
        taken_ += more;
    }
}

void FrameRoom::giveBack() {
    stopWaiting();
    if (taken_ == 0) {
        return;
    }
    // Comes before the lock: a frame that then fails its second try in tryTake has registered
    // before the alert is fetched here, and is woken.
    frameRoom.giveBack(std::exchange(taken_, 0));
    pb::LockGuard guard(&waitersLock);
    const Ref waiters = Ref(roomGivenBack.get());
    // Later waiters need a new alert, as this one is about to be set.
    roomGivenBack = nullptr;
    guard.leave();
    if (waiters) {
        pbAlertSet(waiters);
    }
}

int64_t FrameRoom::waitedForSince() {
    const pb::LockGuard guard(&waitersLock);
    return ::waitedForSince;
}

void FrameRoom::stopWaiting() {
    if (waiting_) {
        const pb::LockGuard guard(&waitersLock);
        countWaiting(false);
    }
}

/// Wants the lock held.
void FrameRoom::countWaiting(bool waiting) {
    // A frame that tries again while it waits is counted once.
    if (std::exchange(waiting_, waiting) == waiting) {
        return;
    }
    waitingFrames += waiting ? 1 : -1;
    // Only the first to wait sets the time and only the last to stop clears it: with two waiting,
    // one leaving changes nothing.
    if (waitingFrames == (waiting ? 1 : 0)) {
        ::waitedForSince = waiting ? pbTimestamp() : -1;
    }
}

}  // namespace ipc
