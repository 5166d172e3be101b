/// What a job's lines may hold of the memory, and what the jobs of remote clients may hold together.
#pragma once

#include <pb/pb_alert.h>
#include <pb/pb_string.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <cstdint>
#include <limits>

namespace vxa_admin {

/// Of the order of what a client takes in one read. A producer that has queued so much waits until its owner has taken
/// some, as a command waits on its writes to a full pipe.
inline constexpr int64_t maxHeldOutput = 1024 * 1024;
/// So that a single line never holds more than the bound.
inline constexpr int64_t maxLineLength = maxHeldOutput / static_cast<int64_t>(sizeof(PbChar));
/// For an owner that takes the lines only once the job has ended.
inline constexpr int64_t unboundedOutput = std::numeric_limits<int64_t>::max();
/// What the jobs of all remote clients hold together beyond `outputReserve` each: 128 of them at their own bound.
inline constexpr int64_t maxPooledOutput = 128 * 1024 * 1024;
/// What a remote job may always hold, so that it goes on, if slowly, while others fill the pool.
inline constexpr int64_t outputReserve = 32 * 1024;

/// What a queued line takes of the memory, roughly: its characters and the string around them.
int64_t heldSize(PbString* line);

class OutputBound;

/// Room shared by many bounds. A bound that finds it full waits in a queue, and room given back is handed to the
/// waiting bounds in turn, a turn's worth each, so that it never lets more of them go on than it covers.
class OutputPool {
public:
    constexpr explicit OutputPool(int64_t max) : max_(max) {}
    OutputPool(const OutputPool&) = delete;
    OutputPool& operator=(const OutputPool&) = delete;

private:
    friend class OutputBound;

    // Each wants the lock held.
    void enqueue(OutputBound* bound);
    void remove(OutputBound* bound);
    void giveBack(int64_t size);

    pb::Lock lock_;  ///< Also that of every bound in the pool.
    const int64_t max_;
    int64_t held_ = 0;
    OutputBound* first_ = nullptr;  ///< The bounds that wait, oldest first.
    OutputBound* last_ = nullptr;
};

/// That of the jobs of remote clients.
OutputPool* remoteJobsPool();

/// What the places that one job's lines pass through hold together: its command's queue, its own, and the batch of
/// the channel that reads it. Lines that move from one to the next change nothing, so only the command, which makes
/// them, waits for room. Any thread may call any function.
class OutputBound : public pb::Object<OutputBound> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___OUTPUT_BOUND";

    explicit OutputBound(int64_t max) : max_(max), lock_(&ownLock_) { pbAlertSet(roomAlert_); }
    /// What it holds beyond `outputReserve` counts in the pool too, and past that it has room only in its turn.
    OutputBound(int64_t max, OutputPool* pool) : max_(max), pool_(pool), lock_(&pool->lock_) { pbAlertSet(roomAlert_); }
    /// Gives back the room of the pool that it still has, which room given it in its turn can leave.
    ~OutputBound();

    /// Even past the bound: whoever makes the lines asks for room afterwards.
    void take(int64_t size);
    void giveBack(int64_t size);
    bool hasRoom() const { return pbAlertIsSet(roomAlert_); }
    /// Set while less than the bound is held, and the pool, if any, lets it go on.
    PbAlert* roomAlert() const { return roomAlert_; }

private:
    friend class OutputPool;

    // Each wants the lock held.
    int64_t beyondReserve() const { return held_ > outputReserve ? held_ - outputReserve : 0; }
    void takeFromPool();
    void giveBackToPool();
    void showRoom();

    const int64_t max_;
    OutputPool* const pool_ = nullptr;
    pb::Lock ownLock_;
    PbLock* const lock_;
    int64_t held_ = 0;
    int64_t pooled_ = 0;    ///< What it has taken of the pool: at least what it holds beyond its reserve.
    bool waiting_ = false;  ///< In the pool's queue.
    OutputBound* previous_ = nullptr;
    OutputBound* next_ = nullptr;
    const Ref<PbAlert> roomAlert_ = pbAlertCreate();
};

}  // namespace vxa_admin
