/*
 * Lets threads wait until a barrier is open. The lock guards `open`, and `opened` signals its
 * change; the barrier stays open for later callers until it is blocked again.
 */
#include <pb/pb_barrier.h>

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <cerrno>
#include <ctime>

struct PbBarrier : pb::Object<PbBarrier> {
    bool open;
    pb::Lock lock;
    pthread_cond_t opened = PTHREAD_COND_INITIALIZER;

    ~PbBarrier() {
        if (pthread_cond_destroy(&opened) != 0) {
            PB_ABORT("cond destruction failed");
        }
    }
};
PB_DEFINE_CLASS(PbBarrier, pbBarrier, PB_BARRIER);

namespace {

timespec monotonicTimeAfter(int64_t milliseconds) {
    constexpr int64_t nanosecondsPerSecond = 1'000'000'000;
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        PB_ABORT("failed to get time (CLOCK_MONOTONIC)");
    }
    // The part below a second may carry: 1500 ms after .6 s gives 1,100,000,000 ns, so one more
    // second and 100,000,000 ns.
    const int64_t nanoseconds = now.tv_nsec + milliseconds % 1000 * 1'000'000;
    return {.tv_sec = now.tv_sec + milliseconds / 1000 + nanoseconds / nanosecondsPerSecond,
            .tv_nsec = nanoseconds % nanosecondsPerSecond};
}

}  // namespace

PB_NEW(PbBarrier) pbBarrierCreate(bool blocked) {
    return pb::make<PbBarrier>(!blocked);
}

bool pbBarrierIsBlocked(PbBarrier* barrier) {
    PB_ASSERT(barrier);
    pb::LockGuard guard(&barrier->lock);
    return !barrier->open;
}

void pbBarrierBlock(PbBarrier* barrier) {
    PB_ASSERT(barrier);
    pb::LockGuard guard(&barrier->lock);
    barrier->open = false;
}

void pbBarrierUnblock(PbBarrier* barrier) {
    PB_ASSERT(barrier);
    pb::LockGuard guard(&barrier->lock);
    barrier->open = true;
    guard.leave();  // or the woken threads would go straight back to sleep, on the lock
    if (pthread_cond_broadcast(&barrier->opened) != 0) {
        PB_ABORT("failed to broadcast condition");
    }
}

void pbBarrierPass(PbBarrier* barrier) {
    PB_ASSERT(barrier);
    pb::LockGuard guard(&barrier->lock);
    // Tested again after each wakeup, which may be spurious or come after the barrier was blocked
    // again.
    while (!barrier->open) {
        if (pthread_cond_wait(&barrier->opened, &barrier->lock.mutex) != 0) {
            PB_ABORT("cond wait failed");
        }
    }
}

bool pbBarrierPassTimed(PbBarrier* barrier, int64_t millisec) {
    PB_ASSERT(barrier);
    PB_ASSERT(millisec == -1 || millisec >= 0);
    if (millisec == -1) {
        pbBarrierPass(barrier);
        return true;
    }
    // A fixed point in time, so that repeated wakeups in the loop do not lengthen the wait.
    const timespec deadline = monotonicTimeAfter(millisec);
    pb::LockGuard guard(&barrier->lock);
    // With 0 milliseconds the loop never waits and the call only reports the present state.
    for (bool timedOut = millisec == 0; !barrier->open && !timedOut;) {
        const int error = pthread_cond_clockwait(&barrier->opened, &barrier->lock.mutex, CLOCK_MONOTONIC, &deadline);
        timedOut = error == ETIMEDOUT;
        if (error != 0 && !timedOut) {
            PB_ABORT("failed to wait on condition variable");
        }
    }
    // Not `!timedOut`, as the barrier may have opened just as the time ran out.
    return barrier->open;
}
