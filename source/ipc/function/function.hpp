#pragma once

#include <ipc/ipc_function.h>

#include <optional>

#include "base/registry.hpp"

namespace ipc {

using FunctionCallback = Callback<IpcFunctionFunc>;

/// Of that name, if there is one. A copy, which may be called after the name is given up.
std::optional<FunctionCallback> findFunction(PbString* name);

}  // namespace ipc
