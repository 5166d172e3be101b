/// What a running command, a package installation and a system update all show their owner: lines of output, then a
/// result and an end.
#pragma once

#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>
#include <cstdint>
#include <deque>

#include "execute/output_bound.hpp"

namespace vxa_admin {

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
