#include "exec/worker_crew.hpp"

#include <pb/cxx/format.hpp>

#include "exec/exec_list.hpp"
#include "sys/timestamp.hpp"

namespace pb {

WorkerCrew::WorkerCrew() {
    addTimerAlarm(&alarm_);
}

WorkerCrew::~WorkerCrew() {
    removeTimerAlarm(&alarm_);
    for (ProcessThread* worker : workers_) {
        worker->halt();
    }
}

bool WorkerCrew::tryStart(PbString* domainName, int64_t count, int64_t threadPriority, int64_t domainToken) {
    workers_.reserve(static_cast<size_t>(count));
    for (int64_t index = 0; index < count; ++index) {
        const Ref name = format("%s_%.*A", domainName, count - 1, index);
        Ref worker = ProcessThread::tryCreate(name, threadPriority, domainToken, this);
        if (!worker) {
            return false;
        }
        workers_.push_back(std::move(worker));
    }
    seenRuns_.assign(workers_.size(), 0);
    receivers_.reserve(workers_.size());
    return true;
}

void WorkerCrew::schedule(int64_t threadHint, PbExecListItem* item) {
    PB_ASSERT(threadHint >= 0);
    const auto home = static_cast<size_t>(threadHint % size());
    ProcessThread* worker = workers_[home];
    if (worker->stuck()) {
        worker = firstNotStuckAfter(home);
    }
    worker->schedule(item);
}

void WorkerCrew::noteWaiting() {
    // What a look that has cleared the flag does not see was queued after it, and so sets the alarm anew.
    if (workers_.size() > 1 && !watched_.load() && !watched_.exchange(true)) {
        armTimerAlarm(&alarm_, pb___Timestamp() + lookEveryMs);
    }
}

int64_t WorkerCrew::look(void* crew) {
    return static_cast<WorkerCrew*>(crew)->look();
}

/// On the timer thread, under its lock. Workers end and begin runs meanwhile, which the next look sees.
int64_t WorkerCrew::look() {
    watched_ = false;
    bool waits = false;
    for (size_t index = 0; index < workers_.size(); ++index) {
        ProcessThread& worker = *workers_[index];
        const uint64_t runs = worker.runs();
        const bool inRun = runs % 2 == 1;
        if (inRun && runs == seenRuns_[index] && firstNotStuckAfter(index) != &worker) {
            PbExecList waiting = worker.giveUpIfStillIn(runs);
            waits |= handOut(waiting, index);
        }
        seenRuns_[index] = runs;
        waits |= inRun && worker.hasWaiting();
    }
    if (!waits || watched_.exchange(true)) {
        return TimerService::never;
    }
    return pb___Timestamp() + lookEveryMs;
}

/// Round, from the stuck worker's neighbour on: to the idle workers, or if there are none, to those not stuck.
bool WorkerCrew::handOut(PbExecList& items, size_t from) {
    receivers_.clear();
    for (const bool idleOnly : {true, false}) {
        for (size_t step = 1; step < workers_.size() && (idleOnly || receivers_.empty()); ++step) {
            ProcessThread* worker = workers_[(from + step) % workers_.size()];
            if (idleOnly ? worker->asleep() : !worker->stuck()) {
                receivers_.push_back(worker);
            }
        }
    }
    bool waits = false;
    for (size_t next = 0; PbExecListItem* item = removeFirst(items); ++next) {
        waits |= receivers_[next % receivers_.size()]->hand(item);
    }
    return waits;
}

/// The worker itself when all are stuck.
ProcessThread* WorkerCrew::firstNotStuckAfter(size_t index) const {
    for (size_t step = 1; step <= workers_.size(); ++step) {
        ProcessThread* worker = workers_[(index + step) % workers_.size()];
        if (!worker->stuck()) {
            return worker;
        }
    }
    return workers_[index];
}

}  // namespace pb
