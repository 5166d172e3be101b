/// Starting and stopping the base library. Nothing else in it may be used outside these two calls.
#pragma once

#include <pb/pb_environment.h>
#include <pb/pb_runtime_flags.h>

/// Receives the runtime's console output, a line at a time, without its terminator.
typedef void (*PbRuntimePrintFunc)(const PbChar* chars, int64_t length);

/// The unload time-out is in milliseconds, -1 for 60000. The print function and the three texts may be null.
PB_API void pbRuntimeStartup(int64_t flags, int64_t optionalUnloadModuleTimeout, PbRuntimePrintFunc print,
                             const char* identifier, const char* friendlyName, const char* version);
/// Unloads all modules and stops the library, which can then be started again.
PB_API void pbRuntimeShutdown(void);

/// The normalised flags of this run; 0 while the runtime is not started.
PB_API int64_t pbRuntimeFlags(void);

/// The process's environment as it was at start-up.
PB_API PB_NEW(PbEnvironment) pbRuntimeEnvironment(void);
