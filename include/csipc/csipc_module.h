/// The module "csipc", which offers the configuration and status database over IPC. Its functions are described in
/// docs/protocol.md.
#pragma once

#include <pb/pb_obj.h>

#define CSIPC_API PB_EXPORT

CSIPC_API PbModule* csipcModule(void);
