/// The service functions for a caller that may cease to want what is left of them, such as a job that is stopped.
#pragma once

#include <pb/pb_string.h>

#include <functional>

namespace vxa_admin {

/// Asked before each command. Once it gives false, no further command runs and the function fails; the command that
/// runs meanwhile ends as it does.
using GoesOn = std::function<bool()>;

int64_t serviceState(PbString* name, const GoesOn& goesOn);
bool setServiceState(PbString* name, int64_t target, const GoesOn& goesOn);
bool killService(PbString* name, const GoesOn& goesOn);

}  // namespace vxa_admin
