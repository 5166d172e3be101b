#pragma once

#include <ipc/ipc_function.h>

namespace ipc {

/// Hands the request to the function that it names, if there is one.
void callFunction(PbString* name, IpcServerRequest* request);

}  // namespace ipc
