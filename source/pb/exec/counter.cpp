/*
 * Counts up and down and lets threads wait for zero. The count and the barrier change together
 * under the lock, so that the barrier is open exactly while the count is 0.
 */
#include <pb/pb_counter.h>

#include <pb/pb_barrier.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

struct PbCounter : pb::Object<PbCounter> {
    pb::Lock lock;
    Ref<PbBarrier> atZero = pbBarrierCreate(false);
    int64_t value = 0;

    /// A waiter may free the counter while the thread that woke it is still inside its decrement.
    ~PbCounter() { pb::LockGuard guard(&lock); }
};
PB_DEFINE_CLASS(PbCounter, pbCounter, PB_COUNTER);

PB_NEW(PbCounter) pbCounterCreate() {
    return pb::make<PbCounter>();
}

int64_t pbCounterValue(PbCounter* ctr) {
    PB_ASSERT(ctr);
    pb::LockGuard guard(&ctr->lock);
    return ctr->value;
}

void pbCounterIncrement(PbCounter* ctr) {
    PB_ASSERT(ctr);
    pb::LockGuard guard(&ctr->lock);
    PB_ASSERT(ctr->value >= 0);
    PB_ASSERT(ctr->value < PB_INT_MAX);
    ++ctr->value;
    pbBarrierBlock(ctr->atZero);
}

void pbCounterDecrement(PbCounter* ctr) {
    PB_ASSERT(ctr);
    pb::LockGuard guard(&ctr->lock);
    PB_ASSERT(ctr->value > 0);
    if (--ctr->value == 0) {
        pbBarrierUnblock(ctr->atZero);
    }
}

void pbCounterWaitZero(PbCounter* ctr) {
    PB_ASSERT(ctr);
    // Waits without the counter's lock, since a waiter that held it would keep pbCounterDecrement
    // from ever reaching zero.
    pbBarrierPass(ctr->atZero);
}

bool pbCounterWaitZeroTimed(PbCounter* ctr, int64_t milliseconds) {
    PB_ASSERT(ctr);
    return pbBarrierPassTimed(ctr->atZero, milliseconds);
}
