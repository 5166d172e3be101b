/// What a package installation and a system update share: a process that runs commands, one at a time, and passes
/// their lines on.
#pragma once

#include <optional>

#include "execute/command.hpp"
#include "execute/job.hpp"
#include "function/job_descriptors.hpp"

namespace vxa_admin {

/// Its commands count their lines in its bound.
class CommandJob : public Job {
public:
    /// From any thread.
    void abort() {
        abortRequested_ = true;
        schedule();
    }

protected:
    /// A job of a remote client holds a share of the descriptors for its command and its package.
    CommandJob(const char* traceName, TrAnchor* anchor, int64_t initialResult, Ref<OutputBound> bound,
               std::optional<DescriptorShare> descriptors)
        : Job(traceName, anchor, initialResult, std::move(bound)), descriptors_(std::move(descriptors)) {}

    /// Must come before anything else.
    void setProcess(Ref<PbProcess> process);
    void schedule() { pbProcessSchedule(process_); }
    void haltProcess() { pbProcessHalt(process_); }

    // The rest is for the process.

    bool takeAbortRequest() { return abortRequested_.exchange(false); }

    /// The command has the `inherited` descriptors, in their order, as its numbers from 3 on.
    bool startCommand(VxaAdminExecuteOptions* options, std::span<const int> inherited = {});
    bool hasStartedCommand() const { return command_ != nullptr; }
    bool commandWasLetGo() const { return wasLetGo(command_); }

    /// Hands the command's new lines to the function, which is to queue them, and has the process run again when
    /// there are more. After the last line it gives the command's result. A line that moves from the command's queue
    /// to this job's takes no room, so none is waited for.
    template <class LineFunc>
    std::optional<int64_t> followCommand(LineFunc onLine) {
        vxaAdminExecuteEndAddSignalable(command_, signalable_);
        vxaAdminExecuteOutputAddAlertable(command_, alertable_);
        // Asked first, since lines can still come between an empty queue and the end.
        const bool ended = vxaAdminExecuteEnd(command_);
        while (const Ref line = vxaAdminExecuteOutput(command_)) {
            onLine(line);
        }
        return ended ? std::optional(vxaAdminExecuteEndResult(command_)) : std::nullopt;
    }

private:
    const std::optional<DescriptorShare> descriptors_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
    std::atomic<bool> abortRequested_ = false;
    Ref<VxaAdminExecute> command_;
};

}  // namespace vxa_admin
