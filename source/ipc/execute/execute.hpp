#pragma once

#include <ipc/ipc_execute.h>

#include "base/registry.hpp"

namespace ipc {

/// The execute that a camel-case text names, in full or by a prefix that fits only one. Its callback takes the
/// arguments of an IpcExecuteFunc, without the closure.
Registry<IpcExecuteFunc>::Match findExecute(PbString* name);

}  // namespace ipc
