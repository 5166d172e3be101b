#include "vxa_admin/local_server.hpp"

#include <in/in_stack.h>

#include "support/store.hpp"
#include "support/wait.hpp"

namespace test {

LocalServer startLocalServer() {
    const Ref stack = inStackCreate(Ref(inOptionsRestore(store("address 127.0.0.1"))), nullptr);
    Ref serverOptions = ipcServerOptionsRestore(store("transport IPC_TRANSPORT_TCP"));
    ipcServerOptionsSetInStack(serverOptions.slot(), stack);
    Ref server = ipcServerCreate(serverOptions, nullptr);
    if (!waitUntil(server, ipcServerUpdateAddSignalable, [&] { return ipcServerUp(server); })) {
        return {};
    }

    Ref clientOptions = ipcClientOptionsRestore(store("transport IPC_TRANSPORT_TCP \n host 127.0.0.1"));
    ipcClientOptionsSetInStack(clientOptions.slot(), stack);
    return {std::move(server), Ref(ipcClientCreate(clientOptions, nullptr))};
}

}  // namespace test
