#pragma once

#include <pb/pb_runtime_modules.h>

namespace pb {

/// Starts with the base library as the one loaded module. The time-out is in milliseconds.
void startLoader(int64_t unloadTimeout);
/// Unloads all modules first.
void stopLoader();

}  // namespace pb
