/// The notifications that the client of a control session asks for.
#pragma once

#include <ipc/ipc_module.h>

enum {
    IPC_CONTROL_NOTIFY_FLAG_END = 0x1,
    IPC_CONTROL_NOTIFY_FLAG_UPDATE = 0x2,
    IPC_CONTROL_NOTIFY_FLAG_STATE = 0x4,
    IPC_CONTROL_NOTIFY_FLAG_STATE_FULL = 0x8,  ///< State notifications carry the state.
    IPC_CONTROL_NOTIFY_FLAG_TERMINATE = 0x10,
};

IPC_API int64_t ipcControlNotifyFlagsNormalize(int64_t flags);
IPC_API int64_t ipcControlNotifyFlagsFromString(PbString* text);
IPC_API PB_NEW(PbString) ipcControlNotifyFlagsToString(int64_t flags);
