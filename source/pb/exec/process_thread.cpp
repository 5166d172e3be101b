/*
 * Runs a worker thread that executes the processes scheduled to it. Other threads append to the
 * external queue under the mutex; the worker moves that queue into a private batch, and from there
 * one item at a time into its local queue. It sleeps only when both of its own lists are empty.
 */
#include "exec/process_thread.hpp"

#include <pb/cxx/process.hpp>

#include <cerrno>
#include <ctime>

#include "base/unique.hpp"
#include "exec/exec_list.hpp"
#include "exec/scheduler.hpp"
#include "sys/mem.hpp"

namespace pb {

Ref<ProcessThread> ProcessThread::tryCreate(PbString* name, int64_t threadPriority, int64_t domainToken) {
    PB_ASSERT(domainToken >= 0);
    Ref worker = make<ProcessThread>(domainToken);
    // The new thread may enter serve() before this assignment is done. serve() does not read the
    // member itself, and nobody can schedule to the worker before it is returned.
    worker->isThread_ = trySpawn<&ProcessThread::serve>(worker, name, threadPriority);
    return worker->isThread_ ? worker : nullptr;
}

ProcessThread::~ProcessThread() {
    PB_ASSERT_AS(!isThread_ || isCalling() || pbThreadEnd(isThread_),
                 "!thread->isThread || thread->isThread == thisThread || pbThreadEnd( thread->isThread )");
    PB_ASSERT_AS(isEmpty(extQueue_), "isEmpty( extQueue_ )");
    PB_ASSERT_AS(!pthread_cond_destroy(&isCond_), "!pthread_cond_destroy( &thread->isCond )");
}

void ProcessThread::schedule(PbExecListItem* item) {
    LockGuard guard(&isMutex_);
    // Only the first item needs a wake-up, because the worker takes the whole queue at once. Two
    // items added before it gets the mutex cost one broadcast.
    const bool mayBeAsleep = isEmpty(extQueue_);
    append(extQueue_, item);
    guard.leave();
    if (mayBeAsleep) {
        wake();
    }
}

void ProcessThread::halt() {
    LockGuard guard(&isMutex_);
    PB_ASSERT_AS(!extHalt_, "!thread->extHalt");
    // Set under the mutex, or it could change between the worker's check and its wait, and the
    // broadcast would be lost.
    extHalt_ = true;
    guard.leave();
    wake();
    if (!isCalling()) {
        pbThreadJoin(isThread_);
    }
}

void ProcessThread::serve() {
    PbExecList& processQueue = pb___exec_block.processQueue;
    PbExecList batch{};
    pb___exec_block.processDomainToken = domainToken_;
    while (!extHalt_) {
        if (!isEmpty(processQueue)) {
            pb___ProcessExecute(as<PbProcess>(processQueue.first->owner));
        } else if (!isEmpty(batch)) {
            // Moving a single item lets local work go first: if the batch holds A and B, and A
            // queues C locally, C runs before B.
            append(processQueue, removeFirst(batch));
        } else {
            awaitWork(batch, pb___MemGiveBackFreedOrWhenDue());
        }
    }
    PB_ASSERT_AS(isEmpty(processQueue) && isEmpty(batch), "isEmpty( processQueue ) && isEmpty( batch )");
    pb___exec_block.processDomainToken = PB___UNIQUE_INVALID;
}

void ProcessThread::awaitWork(PbExecList& batch, int64_t wakeAt) {
    LockGuard guard(&isMutex_);
    if (isEmpty(extQueue_) && !extHalt_) {
        if (wakeAt == 0) {
            PB_ASSERT_AS(!pthread_cond_wait(&isCond_, &isMutex_.mutex),
                         "!pthread_cond_wait( &thread->isCond, &thread->isMutex )");
        } else {
            // The timestamp counts milliseconds of this clock.
            const timespec deadline{.tv_sec = wakeAt / 1000, .tv_nsec = wakeAt % 1000 * 1'000'000};
            // A wakeAt of 12345 becomes 12 s and 345,000,000 ns. A timeout or a spurious wake-up
            // leaves the batch empty, and the loop in serve() simply comes round again.
            const int error = pthread_cond_clockwait(&isCond_, &isMutex_.mutex, CLOCK_MONOTONIC, &deadline);
            PB_ASSERT_AS(error == 0 || error == ETIMEDOUT, "pthread_cond_clockwait");
        }
    }
    appendAll(batch, extQueue_);
}

/// Called outside the mutex, or the worker would wake only to wait for that.
void ProcessThread::wake() {
    PB_ASSERT_AS(!pthread_cond_broadcast(&isCond_), "!pthread_cond_broadcast( &thread->isCond )");
}

bool ProcessThread::isCalling() const {
    return Ref(pbThreadThis()) == isThread_;
}

}  // namespace pb
