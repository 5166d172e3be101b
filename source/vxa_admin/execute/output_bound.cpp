#include "execute/output_bound.hpp"

#include <utility>

namespace vxa_admin {
namespace {

/// Room that a waiting bound is given in its turn: some dozens of usual lines. A bound keeps as much beyond what it
/// holds, so that lines passed on within its job, which give back before they take, do not give its room away.
constexpr int64_t turnRoom = outputReserve;

constinit OutputPool remoteJobs{maxPooledOutput};

}  // namespace

int64_t heldSize(PbString* line) {
    // The string object, whose own room for a short text a longer one leaves unused.
    constexpr int64_t stringSize = 384;
    return stringSize + pbStringLength(line) * static_cast<int64_t>(sizeof(PbChar));
}

OutputPool* remoteJobsPool() {
    return &remoteJobs;
}

void OutputPool::enqueue(OutputBound* bound) {
    bound->waiting_ = true;
    bound->previous_ = last_;
    (last_ ? last_->next_ : first_) = bound;
    last_ = bound;
}

void OutputPool::remove(OutputBound* bound) {
    (bound->previous_ ? bound->previous_->next_ : first_) = bound->next_;
    (bound->next_ ? bound->next_->previous_ : last_) = bound->previous_;
    bound->previous_ = bound->next_ = nullptr;
    bound->waiting_ = false;
}

/// Each waiting bound in turn takes a turn's room, for as long as that fits.
void OutputPool::giveBack(int64_t size) {
    held_ -= size;
    while (first_ && held_ + turnRoom <= max_) {
        OutputBound* const next = first_;
        remove(next);
        held_ += turnRoom;
        next->pooled_ += turnRoom;
        next->showRoom();
    }
}

OutputBound::~OutputBound() {
    if (!pool_) {
        return;
    }
    const pb::LockGuard guard(lock_);
    if (waiting_) {
        pool_->remove(this);
    }
    pool_->giveBack(pooled_);
}

void OutputBound::take(int64_t size) {
    const pb::LockGuard guard(lock_);
    held_ += size;
    if (pool_) {
        takeFromPool();
    }
    showRoom();
}

void OutputBound::giveBack(int64_t size) {
    const pb::LockGuard guard(lock_);
    held_ -= size;
    if (pool_) {
        giveBackToPool();
    }
    showRoom();
}

/// Past the pool's bound too; then, or while others wait for room before it, it waits for its turn.
void OutputBound::takeFromPool() {
    const int64_t more = beyondReserve() - pooled_;
    if (more <= 0) {
        return;
    }
    pooled_ += more;
    pool_->held_ += more;
    if (!waiting_ && (pool_->held_ >= pool_->max_ || pool_->first_)) {
        pool_->enqueue(this);
    }
}

void OutputBound::giveBackToPool() {
    if (waiting_ && held_ < outputReserve) {
        pool_->remove(this);  // its reserve lets it go on
    }
    const int64_t kept = beyondReserve() > 0 ? beyondReserve() + turnRoom : 0;
    if (pooled_ > kept) {
        // First, since the room given back may come back to it in its turn.
        pool_->giveBack(std::exchange(pooled_, kept) - kept);
    }
}

void OutputBound::showRoom() {
    const bool room = held_ < max_ && !waiting_;
    if (room && !pbAlertIsSet(roomAlert_)) {
        pbAlertSet(roomAlert_);
    } else if (!room && pbAlertIsSet(roomAlert_)) {
        pbAlertUnset(roomAlert_);
    }
}

}  // namespace vxa_admin
