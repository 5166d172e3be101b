#pragma once

#include <ipc/ipc_server_request.h>

#include "transport/message.hpp"

namespace ipc {

/// The anchor may be null.
Ref<IpcServerRequest> createServerRequest(IpcServerSession* session, const RequestMessage& message, TrAnchor* anchor);

}  // namespace ipc
