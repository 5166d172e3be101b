#pragma once

#include <pb/pb_lock.h>
#include <pb/cxx/scope.hpp>

namespace pb {

/// A lock that is ready from the start and needs no finalising, so it serves as a member and as `constinit` data.
struct Lock : PbLock {
    constexpr Lock() : PbLock{PTHREAD_MUTEX_INITIALIZER} {}
    Lock(const Lock&) = delete;
};

using LockGuard = Guard<PbLock, pb___LockAcquire, pb___LockRelease>;

}  // namespace pb
