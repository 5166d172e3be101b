/// The plain lock beneath monitors and regions. It is not recursive, and its owner embeds it by value.
#pragma once

#include <pb/pb_api.h>

#include <pthread.h>

typedef struct PbLock {
    pthread_mutex_t mutex;
} PbLock;

PB_API void pb___LockInitialize(PbLock* lock);
PB_API void pb___LockFinalize(PbLock* lock);
PB_API void pb___LockAcquire(PbLock* lock);
PB_API void pb___LockRelease(PbLock* lock);
