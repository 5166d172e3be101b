#pragma once

#include <pb/pb_runtime.h>

namespace test {

/// Ends the program unless it runs inside scripts/sandbox.
void requireSandbox();

/// Server mode; with VORNIXAD_TRACE_LEAKS set, also the reports that name leaked objects and where they were made.
int64_t defaultRuntimeFlags();

/// Starts the runtime on the modules of this build, with its console on standard error, and loads the module.
void startRuntime(int64_t flags, const char* module = "pb");

}  // namespace test
