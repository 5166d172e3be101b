#include "function/command_job.hpp"

namespace vxa_admin {

void CommandJob::setProcess(Ref<PbProcess> process) {
    process_ = std::move(process);
    signalable_ = pbSignalableCreateWithProcess(process_);
    alertable_ = pbAlertableCreateWithProcess(process_);
}

bool CommandJob::startCommand(VxaAdminExecuteOptions* options, std::span<const int> inherited) {
    command_ = tryExecute(options, trace().anchor(), inherited, bound());
    if (!command_) {
        return false;
    }
    // Nothing will be typed, and a command that asks a question must not wait for the answer.
    vxaAdminExecuteInputEnd(command_);
    schedule();
    return true;
}

}  // namespace vxa_admin
