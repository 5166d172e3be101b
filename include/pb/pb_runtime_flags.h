/// The flags with which a host starts the runtime.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_RUNTIME_FLAG_MINIMAL = 0x1,  ///< No runtime paths, hence no modules; drops every other flag.
    PB_RUNTIME_FLAG_SYSTEM = 0x2,   ///< The system-wide data directory instead of the user's.
    PB_RUNTIME_FLAG_SERVER = 0x4,   ///< A worker for each processor instead of one in all.
    PB_RUNTIME_FLAG_MEMORY_DEBUG = 0x8,
    PB_RUNTIME_FLAG_OBJECT_DATABASE = 0x10,  ///< Keeps lists of live objects; the next five flags need it.
    PB_RUNTIME_FLAG_OBJECT_ORIGIN = 0x20,
    PB_RUNTIME_FLAG_SNAPSHOT_SORT = 0x40,
    PB_RUNTIME_FLAG_SNAPSHOT_OBJECT = 0x80,
    PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_TOSTRING = 0x100,
    PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_LOG = 0x200,
    PB_RUNTIME_FLAG_NO_EXCEPTION_HANDLERS = 0x400,
    PB_RUNTIME_FLAG_IMPLICIT_MODULE_PATH = 0x800,
    PB_RUNTIME_FLAG_MODULE_DEBUG = 0x1000,
    PB_RUNTIME_FLAG_MODULE_DEPENDENCY_DEBUG = 0x2000,
    PB_RUNTIME_FLAG_NO_MODULE_EXTENSIONS = 0x4000,
};

/// Drops unknown flags and those whose prerequisite is missing.
PB_API int64_t pbRuntimeFlagsNormalize(int64_t flags);
PB_API int64_t pbRuntimeFlagsFromString(PbString* text);
PB_API PB_NEW(PbString) pbRuntimeFlagsToString(int64_t flags);
