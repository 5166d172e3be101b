#include <pb/pb_runtime_flags.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_RUNTIME_FLAG_MINIMAL),
    PB_NAME(PB_RUNTIME_FLAG_SYSTEM),
    PB_NAME(PB_RUNTIME_FLAG_SERVER),
    PB_NAME(PB_RUNTIME_FLAG_MEMORY_DEBUG),
    PB_NAME(PB_RUNTIME_FLAG_OBJECT_DATABASE),
    PB_NAME(PB_RUNTIME_FLAG_OBJECT_ORIGIN),
    PB_NAME(PB_RUNTIME_FLAG_SNAPSHOT_SORT),
    PB_NAME(PB_RUNTIME_FLAG_SNAPSHOT_OBJECT),
    PB_NAME(PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_TOSTRING),
    PB_NAME(PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_LOG),
    PB_NAME(PB_RUNTIME_FLAG_NO_EXCEPTION_HANDLERS),
    PB_NAME(PB_RUNTIME_FLAG_IMPLICIT_MODULE_PATH),
    PB_NAME(PB_RUNTIME_FLAG_MODULE_DEBUG),
    PB_NAME(PB_RUNTIME_FLAG_MODULE_DEPENDENCY_DEBUG),
    PB_NAME(PB_RUNTIME_FLAG_NO_MODULE_EXTENSIONS),
};
constinit pb::FlagTable flagTable{flagNames};

struct Prerequisite {
    int64_t flag;
    int64_t dependents;
};

/// A flag comes before those that it enables, so that one pass drops a whole chain.
constexpr Prerequisite prerequisites[] = {
    {PB_RUNTIME_FLAG_OBJECT_DATABASE,
     PB_RUNTIME_FLAG_OBJECT_ORIGIN | PB_RUNTIME_FLAG_SNAPSHOT_SORT | PB_RUNTIME_FLAG_SNAPSHOT_OBJECT},
    {PB_RUNTIME_FLAG_SNAPSHOT_OBJECT, PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_TOSTRING | PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_LOG},
    {PB_RUNTIME_FLAG_MODULE_DEBUG, PB_RUNTIME_FLAG_MODULE_DEPENDENCY_DEBUG},
};

constexpr int64_t knownFlags = (PB_RUNTIME_FLAG_NO_MODULE_EXTENSIONS << 1) - 1;

}  // namespace

PB_DEFINE_COMPONENT(pb___RuntimeFlags, flagTable);

int64_t pbRuntimeFlagsNormalize(int64_t flags) {
    if (flags & PB_RUNTIME_FLAG_MINIMAL) {
        return PB_RUNTIME_FLAG_MINIMAL;
    }
    for (const auto& [flag, dependents] : prerequisites) {
        if (!(flags & flag)) {
            flags &= ~dependents;
        }
    }
    return flags & knownFlags;
}

PB_DEFINE_NAMES(pbRuntimeFlagsFromString, pbRuntimeFlagsToString, pbRuntimeFlagsNormalize, flagTable);
