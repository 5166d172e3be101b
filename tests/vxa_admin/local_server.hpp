/// A server in this process, which serves the module's functions as every server of the process does, and a client of
/// it.
#pragma once

#include <ipc/ipc_client.h>
#include <ipc/ipc_server.h>

namespace test {

struct LocalServer {
    Ref<IpcServer> server;  ///< Null if it did not come up.
    Ref<IpcClient> client;
};

/// Over TCP on 127.0.0.1, with the default port; it is up when this returns.
LocalServer startLocalServer();

}  // namespace test
