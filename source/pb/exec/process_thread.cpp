#include "exec/process_thread.hpp"

#include <pb/cxx/process.hpp>

#include <cerrno>
#include <ctime>

#include "base/unique.hpp"
#include "exec/exec_list.hpp"
#include "exec/scheduler.hpp"
#include "exec/worker_crew.hpp"
#include "sys/mem.hpp"

namespace pb {
namespace {

constinit thread_local ProcessThread* thisWorker = nullptr;

}  // namespace

Ref<ProcessThread> ProcessThread::tryCreate(PbString* name, int64_t threadPriority, int64_t domainToken,
                                            WorkerCrew* crew) {
    PB_ASSERT(domainToken >= 0);
    PB_ASSERT(crew);
    Ref worker = make<ProcessThread>(domainToken, crew);
    worker->isThread_ = trySpawn<&ProcessThread::serve>(worker, name, threadPriority);
    return worker->isThread_ ? worker : nullptr;
}

ProcessThread::~ProcessThread() {
    PB_ASSERT_AS(!isThread_ || isCalling() || pbThreadEnd(isThread_),
                 "!thread->isThread || thread->isThread == thisThread || pbThreadEnd( thread->isThread )");
    PB_ASSERT_AS(isEmpty(extQueue_) && isEmpty(localQueue_), "isEmpty( extQueue_ ) && isEmpty( localQueue_ )");
    PB_ASSERT_AS(!pthread_cond_destroy(&isCond_), "!pthread_cond_destroy( &thread->isCond )");
}

void ProcessThread::schedule(PbExecListItem* item) {
    if (!appendAndWake(extQueue_, item)) {
        crew_->noteWaiting();
    }
}

void ProcessThread::scheduleHere(PbExecListItem* item) {
    PB_ASSERT(thisWorker);
    thisWorker->appendAndWake(thisWorker->localQueue_, item);
    thisWorker->crew_->noteWaiting();
}

void ProcessThread::halt() {
    LockGuard guard(&isMutex_);
    PB_ASSERT_AS(!extHalt_, "!thread->extHalt");
    extHalt_ = true;
    guard.leave();
    PB_ASSERT_AS(!pthread_cond_broadcast(&isCond_), "!pthread_cond_broadcast( &thread->isCond )");
    if (!isCalling()) {
        pbThreadJoin(isThread_);
    }
}

bool ProcessThread::hasWaiting() {
    LockGuard guard(&isMutex_);
    return !isEmpty(localQueue_) || !isEmpty(extQueue_);
}

PbExecList ProcessThread::giveUpIfStillIn(uint64_t runs) {
    PbExecList waiting{};
    LockGuard guard(&isMutex_);
    if (runs_.load(std::memory_order_relaxed) == runs) {
        stuck_ = true;
        appendAll(waiting, localQueue_);
        appendAll(waiting, extQueue_);
    }
    return waiting;
}

bool ProcessThread::hand(PbExecListItem* item) {
    return !appendAndWake(extQueue_, item);
}

void ProcessThread::serve() {
    PbExecList& processQueue = pb___exec_block.processQueue;
    pb___exec_block.processDomainToken = domainToken_;
    thisWorker = this;
    uint64_t runs = 0;
    while (!extHalt_) {
        if (PbExecListItem* item = takeWork()) {
            append(processQueue, item);
            runs_.store(++runs, std::memory_order_relaxed);
            // The run may free the domain, and with it the crew, but then it halts this worker too.
            pb___ProcessExecute(as<PbProcess>(item->owner));
            runs_.store(++runs, std::memory_order_relaxed);
        } else {
            awaitWork(pb___MemGiveBackFreedOrWhenDue());
        }
    }
    PB_ASSERT_AS(isEmpty(processQueue), "isEmpty( processQueue )");
    thisWorker = nullptr;
    pb___exec_block.processDomainToken = PB___UNIQUE_INVALID;
}

/// What its own runs scheduled comes first. Anything left behind the item may wait behind its run.
PbExecListItem* ProcessThread::takeWork() {
    LockGuard guard(&isMutex_);
    if (stuck_.load(std::memory_order_relaxed)) {
        stuck_ = false;
    }
    PbExecListItem* item = removeFirst(localQueue_);
    if (!item) {
        item = removeFirst(extQueue_);
    }
    const bool leftBehind = item && (!isEmpty(localQueue_) || !isEmpty(extQueue_));
    guard.leave();
    if (leftBehind) {
        crew_->noteWaiting();
    }
    return item;
}

void ProcessThread::awaitWork(int64_t wakeAt) {
    LockGuard guard(&isMutex_);
    if (!isEmpty(localQueue_) || !isEmpty(extQueue_) || extHalt_) {
        return;
    }
    asleep_ = true;
    if (wakeAt == 0) {
        PB_ASSERT_AS(!pthread_cond_wait(&isCond_, &isMutex_.mutex),
                     "!pthread_cond_wait( &thread->isCond, &thread->isMutex )");
    } else {
        // The timestamp counts milliseconds of this clock.
        const timespec deadline{.tv_sec = wakeAt / 1000, .tv_nsec = wakeAt % 1000 * 1'000'000};
        const int error = pthread_cond_clockwait(&isCond_, &isMutex_.mutex, CLOCK_MONOTONIC, &deadline);
        PB_ASSERT_AS(error == 0 || error == ETIMEDOUT, "pthread_cond_clockwait");
    }
    asleep_ = false;
}

/// Signals outside the mutex, or the worker would wake only to wait for that.
bool ProcessThread::appendAndWake(PbExecList& queue, PbExecListItem* item) {
    LockGuard guard(&isMutex_);
    append(queue, item);
    const bool wasAsleep = asleep_;
    guard.leave();
    if (wasAsleep) {
        PB_ASSERT_AS(!pthread_cond_signal(&isCond_), "!pthread_cond_signal( &thread->isCond )");
    }
    return wasAsleep;
}

bool ProcessThread::isCalling() const {
    return Ref(pbThreadThis()) == isThread_;
}

}  // namespace pb
