/// What a server or a client speaks below the frames.
#pragma once

#include <ipc/ipc_module.h>

enum {
    IPC_TRANSPORT_TLS = 0,
    IPC_TRANSPORT_TCP = 1,  ///< Neither encrypted nor authenticated.
};
#define IPC_TRANSPORT_OK(transport) ((transport) >= IPC_TRANSPORT_TLS && (transport) <= IPC_TRANSPORT_TCP)

/// From a transport's name or number; -1 for any other text.
IPC_API int64_t ipcTransportFromString(PbString* text);
IPC_API PB_NEW(PbString) ipcTransportToString(int64_t transport);
