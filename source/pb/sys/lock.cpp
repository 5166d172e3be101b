/*
 * Wraps a pthread mutex so that callers handle no error codes: a failing call aborts. The mutex
 * has default attributes, so a thread must not acquire it again before releasing it.
 */
#include <pb/pb_lock.h>

#include <pb/pb_abort.h>

void pb___LockInitialize(PbLock* lock) {
    PB_ASSERT(lock);
    if (pthread_mutex_init(&lock->mutex, nullptr) != 0) {
        PB_ABORT("mutex initialization failed");
    }
}

void pb___LockFinalize(PbLock* lock) {
    PB_ASSERT(lock);
    if (pthread_mutex_destroy(&lock->mutex) != 0) {
        PB_ABORT("mutex destruction failed");
    }
}

void pb___LockAcquire(PbLock* lock) {
    PB_ASSERT(lock);
    if (pthread_mutex_lock(&lock->mutex) != 0) {
        PB_ABORT("failed to lock mutex");
    }
}

void pb___LockRelease(PbLock* lock) {
    PB_ASSERT(lock);
    if (pthread_mutex_unlock(&lock->mutex) != 0) {
        PB_ABORT("failed to unlock mutex");
    }
}
