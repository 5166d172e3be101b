#pragma once

#include <pb/pb_thread.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <atomic>

namespace pb {

class WorkerCrew;

/// A worker of a process domain. All that waits for it is in its two queues, under its mutex, so that its crew can
/// hand that to other workers while it is in one long run.
class ProcessThread : public Object<ProcessThread> {
public:
    static constexpr char sortName[] = "PB___PROCESS_THREAD";

    /// A running worker, or null. The crew outlives its thread.
    static Ref<ProcessThread> tryCreate(PbString* name, int64_t threadPriority, int64_t domainToken, WorkerCrew* crew);

    ProcessThread(int64_t domainToken, WorkerCrew* crew) : domainToken_(domainToken), crew_(crew) {}
    ~ProcessThread();

    /// From any thread, which must keep the worker alive during the call.
    void schedule(PbExecListItem* item);
    /// From a run on a worker: the item goes to that worker, ahead of what others have handed to it.
    static void scheduleHere(PbExecListItem* item);
    /// Ends the worker, and waits for that unless the worker itself is calling.
    void halt();

    /// Odd while the worker is in a run; one more at each start and each end.
    uint64_t runs() const { return runs_.load(std::memory_order_relaxed); }
    bool asleep() const { return asleep_.load(std::memory_order_relaxed); }
    /// In a run that its crew has found long, and so given no more work until the run ends.
    bool stuck() const { return stuck_.load(std::memory_order_relaxed); }
    bool hasWaiting();
    /// Marks the worker stuck and gives up all that waits for it, if it is still in the run that `runs` counts.
    PbExecList giveUpIfStillIn(uint64_t runs);
    /// Like `schedule`, but leaves the crew alone. Whether the worker was awake, and the item may wait behind a run.
    bool hand(PbExecListItem* item);

private:
    void serve();
    PbExecListItem* takeWork();
    /// Until there is work, or the timestamp `wakeAt` unless it is 0.
    void awaitWork(int64_t wakeAt);
    /// Appends under the mutex; whether the worker was asleep, and has been woken.
    bool appendAndWake(PbExecList& queue, PbExecListItem* item);
    bool isCalling() const;

    const int64_t domainToken_;
    WorkerCrew* const crew_;
    Ref<PbThread> isThread_;
    Lock isMutex_;
    pthread_cond_t isCond_ = PTHREAD_COND_INITIALIZER;
    PbExecList localQueue_{};            ///< Under the mutex: what its own runs scheduled with trail optimisation.
    PbExecList extQueue_{};              ///< Under the mutex: what other threads handed to it.
    std::atomic<bool> extHalt_ = false;  ///< These three are set under the mutex.
    std::atomic<bool> asleep_ = false;
    std::atomic<bool> stuck_ = false;
    std::atomic<uint64_t> runs_ = 0;  ///< Written by the worker only.
};

}  // namespace pb
