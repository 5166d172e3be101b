/// What a package installation and a system update share: a process that runs commands, one at a time, and passes
/// their lines on.
#pragma once

#include <optional>

#include "execute/command.hpp"
#include "execute/job.hpp"

namespace vxa_admin {

/// Its commands hold as many lines as it does.
class CommandJob : public Job {
public:
    /// From any thread.
    void abort() {
        abortRequested_ = true;
        schedule();
    }

protected:
    using Job::Job;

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

    /// Hands the command's new lines to the function, which is to queue them, while this job has room for them, and
    /// has the process run again when there is more, or more room. After the last line it gives the command's result.
    template <class LineFunc>
    std::optional<int64_t> followCommand(LineFunc onLine) {
        vxaAdminExecuteEndAddSignalable(command_, signalable_);
        vxaAdminExecuteOutputAddAlertable(command_, alertable_);
        // Asked first, since lines can still come between an empty queue and the end.
        const bool ended = vxaAdminExecuteEnd(command_);
        while (hasRoom()) {
            const Ref line = vxaAdminExecuteOutput(command_);
            if (!line) {
                return ended ? std::optional(vxaAdminExecuteEndResult(command_)) : std::nullopt;
            }
            onLine(line);
        }
        pbAlertAddAlertable(roomAlert(), alertable_);
        return std::nullopt;
    }

private:
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
    std::atomic<bool> abortRequested_ = false;
    Ref<VxaAdminExecute> command_;
};

}  // namespace vxa_admin
