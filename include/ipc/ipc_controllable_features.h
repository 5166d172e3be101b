/// What a controllable lets its clients do.
#pragma once

#include <ipc/ipc_module.h>

enum {
    IPC_CONTROLLABLE_FEATURE_STATE = 0x1,      ///< Read a state, and be told when it changes.
    IPC_CONTROLLABLE_FEATURE_UPDATE = 0x2,     ///< Be told of updates.
    IPC_CONTROLLABLE_FEATURE_TERMINATE = 0x4,  ///< Ask it to terminate.
    IPC_CONTROLLABLE_FEATURE_REQUEST = 0x8,    ///< Send it named requests.
};

IPC_API int64_t ipcControllableFeaturesNormalize(int64_t features);
IPC_API int64_t ipcControllableFeaturesFromString(PbString* text);
IPC_API PB_NEW(PbString) ipcControllableFeaturesToString(int64_t features);
