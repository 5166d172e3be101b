#pragma once

#include <ipc/ipc_client.h>

#include "base/stack_observers.hpp"

namespace ipc {

/// What is in effect on a client, at one moment.
struct ClientConfiguration {
    Ref<IpcClientOptions> options;
    Stacks stacks;

    bool operator==(const ClientConfiguration&) const = default;
};

ClientConfiguration configurationOf(IpcClient* client);

}  // namespace ipc
