#pragma once

#include <pb/pb_runtime.h>

namespace test {

/// Ends the program unless it runs inside scripts/sandbox.
void requireSandbox();

/// Server mode; with VORNIXAD_TRACE_LEAKS set, also the reports that name leaked objects and where they were made.
int64_t defaultRuntimeFlags();

/// Starts the runtime on the modules of this build, with its console on standard error, and loads the module.
void startRuntime(int64_t flags, const char* module = "pb");

/// Ends a death test's child with the runtime shut down, which waits for each thread's true end: a thread that has
/// finished and was not joined is a leak to the thread sanitizer.
[[noreturn]] void exitAfterShutdown(int status);

/// The base library alone and with other flags, until the scope ends. No object may outlive either restart.
class RestartedRuntime {
public:
    explicit RestartedRuntime(int64_t flags) { restart(flags); }
    RestartedRuntime(const RestartedRuntime&) = delete;
    ~RestartedRuntime() { restart(defaultRuntimeFlags()); }

private:
    static void restart(int64_t flags) {
        pbRuntimeShutdown();
        startRuntime(flags);
    }
};

}  // namespace test
