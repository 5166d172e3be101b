#pragma once

#include <pb/pb_thread.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <atomic>

namespace pb {

/// A worker of a process domain.
class ProcessThread : public Object<ProcessThread> {
public:
    static constexpr char sortName[] = "PB___PROCESS_THREAD";

    /// A running worker, or null.
    static Ref<ProcessThread> tryCreate(PbString* name, int64_t threadPriority, int64_t domainToken);

    explicit ProcessThread(int64_t domainToken) : domainToken_(domainToken) {}
    ~ProcessThread();

    /// From any thread, which must keep the worker alive during the call.
    void schedule(PbExecListItem* item);
    /// Ends the worker, and waits for that unless the worker itself is calling.
    void halt();

private:
    void serve();
    /// Until there is work, or the timestamp `wakeAt` unless it is 0.
    void awaitWork(PbExecList& batch, int64_t wakeAt);
    void wake();
    bool isCalling() const;

    const int64_t domainToken_;
    Ref<PbThread> isThread_;
    Lock isMutex_;
    pthread_cond_t isCond_ = PTHREAD_COND_INITIALIZER;
    PbExecList extQueue_{};              ///< Under the mutex.
    std::atomic<bool> extHalt_ = false;  ///< Set under the mutex.
};

}  // namespace pb
