#include "base/waiting_calls.hpp"

#include <ipc/ipc_server_request.h>
#include <pb/pb_thread.h>
#include <pb/cxx/component.hpp>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/components.hpp"

namespace vxa_admin {
namespace {

/// For each kind of work: enough for many lines to wait at once, each for as long as its command takes; few enough
/// that no number of sessions or jobs can make the process thousands of threads. Past it the lines wait their turns,
/// one piece each, in the order in which they came.
constexpr size_t maxThreads = 16;

using Work = std::function<void()>;

struct Call {
    Ref<PbObj> line;
    Work work;
};

/// The work of one line, first come first. The first of it may be running.
struct Line {
    Ref<PbObj> owner;
    std::deque<Work> waiting;
    bool running = false;
};

class Calls {
public:
    Calls(const char* threadName, PbThreadFunc serve) : threadName_(threadName), serve_(serve) {}
    ~Calls();
    bool add(PbObj* line, Work work);
    void drop();
    /// After a thread's work for the line has ended, its next one, or none if the thread is to end.
    std::optional<Call> next(PbObj* finished);

private:
    void spawnThread();

    const char* const threadName_;
    const PbThreadFunc serve_;
    pb::Lock lock_;
    std::map<PbObj*, Line> lines_;        ///< Those with work waiting or running.
    std::deque<PbObj*> turns_;            ///< Those whose next piece waits for a thread.
    size_t threadCount_ = 0;              ///< Serving, or about to.
    std::vector<Ref<PbThread>> threads_;  ///< To be joined at the stop; ended ones go at each spawn.
    bool dropping_ = false;
};

struct Pools;
template <Calls Pools::*pool>
void serve();

/// Calls and the steps of jobs have threads apart, so that neither can hold up the other.
struct Pools {
    Calls calls{"VXA_ADMIN_CALL", serve<&Pools::calls>};
    Calls jobSteps{"VXA_ADMIN_JOB_STEP", serve<&Pools::jobSteps>};
};

constinit pb::State<Pools> pools;

template <Calls Pools::*pool>
void serve() {
    Calls& calls = (*pools).*pool;
    std::optional call = calls.next(nullptr);
    while (call) {
        call->work();
        call = calls.next(call->line);
    }
}

Calls::~Calls() {
    drop();
    pb::LockGuard guard(&lock_);
    const std::vector threads = std::move(threads_);
    guard.leave();
    for (PbThread* thread : threads) {
        pbThreadJoin(thread);
    }
}

bool Calls::add(PbObj* line, Work work) {
    pb::LockGuard guard(&lock_);
    if (dropping_) {
        return false;
    }
    const auto [entry, isNew] = lines_.try_emplace(line, Line{line});
    entry->second.waiting.push_back(std::move(work));
    if (isNew) {
        turns_.push_back(line);
    }
    if (threadCount_ < std::min(maxThreads, lines_.size())) {
        threadCount_ += 1;
        guard.leave();
        spawnThread();
    }
    return true;
}

void Calls::spawnThread() {
    Ref thread = pbThreadTrySpawn(pb::string(threadName_), PB_THREAD_PRIORITY_NORMAL, serve_, nullptr);
    if (!thread) {
        // The caller serves in its place, as the session's worker did before there were threads for it.
        return serve_();
    }
    const pb::LockGuard guard(&lock_);
    std::erase_if(threads_, [](PbThread* ended) { return pbThreadEnd(ended); });
    threads_.push_back(std::move(thread));
}

std::optional<Call> Calls::next(PbObj* finished) {
    const pb::LockGuard guard(&lock_);
    if (finished) {
        const auto entry = lines_.find(finished);
        entry->second.running = false;
        if (entry->second.waiting.empty()) {
            lines_.erase(entry);
        } else {
            turns_.push_back(finished);
        }
    }
    if (turns_.empty()) {
        threadCount_ -= 1;
        return std::nullopt;
    }
    Line& next = lines_.at(turns_.front());
    turns_.pop_front();
    next.running = true;
    Call call = {next.owner, std::move(next.waiting.front())};
    next.waiting.pop_front();
    return call;
}

void Calls::drop() {
    std::vector<Line> dropped;
    pb::LockGuard guard(&lock_);
    dropping_ = true;
    turns_.clear();
    for (auto entry = lines_.begin(); entry != lines_.end();) {
        Line& line = entry->second;
        if (line.running) {
            dropped.push_back({line.owner, std::exchange(line.waiting, {})});
            ++entry;
        } else {
            dropped.push_back(std::move(line));
            entry = lines_.erase(entry);
        }
    }
    guard.leave();  // the requests answer as they go, outside the lock
}

}  // namespace

void callOnOwnThread(IpcFunctionFunc handler, PbObj* closure, IpcServerRequest* request) {
    PB_ASSERT(handler);
    PB_ASSERT(request);
    const Ref session = ipcServerRequestSession(request);
    pools->calls.add(session.obj(),
                     [handler, closure = Ref(closure), request = Ref(request)] { handler(closure, request); });
}

bool runJobStep(PbObj* job, std::function<void()> step) {
    PB_ASSERT(job);
    PB_ASSERT(step);
    return pools->jobSteps.add(job, std::move(step));
}

void dropWaitingCalls() {
    pools->calls.drop();
    pools->jobSteps.drop();
}

}  // namespace vxa_admin

PB_DEFINE_COMPONENT(vxaAdmin___WaitingCalls, vxa_admin::pools);
