#include <ipc/ipc_control_notify_flags.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(IPC_CONTROL_NOTIFY_FLAG_END),       PB_NAME(IPC_CONTROL_NOTIFY_FLAG_UPDATE),
    PB_NAME(IPC_CONTROL_NOTIFY_FLAG_STATE),     PB_NAME(IPC_CONTROL_NOTIFY_FLAG_STATE_FULL),
    PB_NAME(IPC_CONTROL_NOTIFY_FLAG_TERMINATE),
};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(ipc___ControlNotifyFlags, flagTable);

int64_t ipcControlNotifyFlagsNormalize(int64_t flags) {
    return flags & (IPC_CONTROL_NOTIFY_FLAG_END | IPC_CONTROL_NOTIFY_FLAG_UPDATE | IPC_CONTROL_NOTIFY_FLAG_STATE |
                    IPC_CONTROL_NOTIFY_FLAG_STATE_FULL | IPC_CONTROL_NOTIFY_FLAG_TERMINATE);
}

PB_DEFINE_NAMES(
    ipcControlNotifyFlagsFromString,
    ipcControlNotifyFlagsToString,
    ipcControlNotifyFlagsNormalize,
    flagTable);
