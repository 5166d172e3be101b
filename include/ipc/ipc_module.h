/// Inter-process communication, which is loaded as the module "ipc".
#pragma once

#include <pb/pb_obj.h>

#define IPC_API PB_EXPORT

IPC_API PbModule* ipcModule(void);
