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
    /// Set while less than the bound is queued.
    PbAlert* roomAlert() const { return roomAlert_; }
    bool hasRoom() const { return pbAlertIsSet(roomAlert_); }
    /// For when nobody can take the lines any more: they are dropped from now on, and the producer never waits.
    void dropOutput();

protected:
    Job(const char* traceName, TrAnchor* anchor, int64_t initialResult, int64_t maxHeld)
        : trace_(traceName, anchor), result_(initialResult), maxHeld_(maxHeld) {
        pbAlertSet(roomAlert_);
    }

    /// Takes the line even past the bound: the producer is to ask for room afterwards.
    void queueOutput(Ref<PbString> line);
    int64_t maxHeld() const { return maxHeld_; }
    void setResult(int64_t result) { result_ = result; }
    /// Owners rely on this coming after the last line and the final result.
    void announceEnd() { pbSignalAssert(endSignal_); }

private:
    const tr::Stream trace_;
    const Ref<PbSignal> endSignal_ = pbSignalCreate();
    std::atomic<int64_t> result_;

    const int64_t maxHeld_;
    pb::Lock outputLock_;
    std::deque<Ref<PbString>> output_;
    int64_t held_ = 0;  ///< The `heldSize` of the queued lines.
    bool dropped_ = false;
    const Ref<PbAlert> outputAlert_ = pbAlertCreate();
    const Ref<PbAlert> roomAlert_ = pbAlertCreate();
};

}  // namespace vxa_admin
