/// What a running command, a package installation and a system update all show their owner: lines of output, then a
/// result and an end.
#pragma once

#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>
#include <deque>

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

protected:
    Job(const char* traceName, TrAnchor* anchor, int64_t initialResult)
        : trace_(traceName, anchor), result_(initialResult) {}

    void queueOutput(Ref<PbString> line);
    void setResult(int64_t result) { result_ = result; }
    /// Owners rely on this coming after the last line and the final result.
    void announceEnd() { pbSignalAssert(endSignal_); }

private:
    const tr::Stream trace_;
    const Ref<PbSignal> endSignal_ = pbSignalCreate();
    std::atomic<int64_t> result_;

    pb::Lock outputLock_;
    std::deque<Ref<PbString>> output_;
    const Ref<PbAlert> outputAlert_ = pbAlertCreate();
};

}  // namespace vxa_admin
