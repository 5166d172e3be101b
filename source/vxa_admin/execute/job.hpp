/// What a running command, a package installation and a system update all show their owner: lines of output, then a
/// result and an end.
#pragma once

#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>

namespace vxa_admin {

/// Of the order of what a client takes in one read. A producer that has queued so much waits until its owner has taken
/// some, as a command waits on its writes to a full pipe.
inline constexpr int64_t maxHeldOutput = 1024 * 1024;
/// So that a single line never holds more than the bound.
inline constexpr int64_t maxLineLength = maxHeldOutput / static_cast<int64_t>(sizeof(PbChar));
/// For an owner that takes the lines only once the job has ended.
inline constexpr int64_t unboundedOutput = std::numeric_limits<int64_t>::max();

/// What a queued line takes of the memory, roughly: its characters and the string around them.
int64_t heldSize(PbString* line);

/// What the places that one job's lines pass through hold together: its command's queue, its own, and the batch of
/// the channel that reads it. Lines that move from one to the next change nothing, so only the command, which makes
/// them, waits for room. Any thread may call any function.
class OutputBound : public pb::Object<OutputBound> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___OUTPUT_BOUND";

    explicit OutputBound(int64_t max) : max_(max) { pbAlertSet(roomAlert_); }

    /// Even past the bound: whoever makes the lines asks for room afterwards.
    void take(int64_t size);
    void giveBack(int64_t size);
    bool hasRoom() const { return pbAlertIsSet(roomAlert_); }
    /// Set while less than the bound is held.
    PbAlert* roomAlert() const { return roomAlert_; }

private:
    const int64_t max_;
    pb::Lock lock_;
    int64_t held_ = 0;
    const Ref<PbAlert> roomAlert_ = pbAlertCreate();
};

/// The second base of such an object's Imp. Any thread may call any function, with or without the Imp's monitor.
class Job {
public:
    const tr::Stream& trace() const { return trace_; }
    PbSignal* endSignal() const { return endSignal_; }
    int64_t result() const { return result_; }

    /// Set while lines are queued.
    PbAlert* outputAlert() const { return outputAlert_; }
    /// The oldest line, or null.
    Ref<PbString> takeOutput();
    /// For when nobody can take the lines any more: they are dropped from now on.
    void dropOutput();

protected:
    /// The queue counts its lines in the bound, which the job shares with the other places that its lines pass.
    Job(const char* traceName, TrAnchor* anchor, int64_t initialResult, Ref<OutputBound> bound)
        : trace_(traceName, anchor), result_(initialResult), bound_(std::move(bound)) {}
    ~Job();

    /// Takes the line even past the bound: the producer is to ask for room afterwards.
    void queueOutput(Ref<PbString> line);
    OutputBound* bound() const { return bound_; }
    /// Whether the producer may go on: there is room, or nobody takes the lines any more.
    bool hasRoom() const { return bound_->hasRoom() || outputDropped_; }
    void setResult(int64_t result) { result_ = result; }
    /// Owners rely on this coming after the last line and the final result.
    void announceEnd() { pbSignalAssert(endSignal_); }

private:
    const tr::Stream trace_;
    const Ref<PbSignal> endSignal_ = pbSignalCreate();
    std::atomic<int64_t> result_;

    const Ref<OutputBound> bound_;
    pb::Lock outputLock_;
    std::deque<Ref<PbString>> output_;
    int64_t held_ = 0;  ///< The `heldSize` of the queued lines.
    std::atomic<bool> outputDropped_ = false;
    const Ref<PbAlert> outputAlert_ = pbAlertCreate();
};

}  // namespace vxa_admin
