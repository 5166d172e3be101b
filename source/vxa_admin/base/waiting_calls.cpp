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

/// Enough for the calls of many sessions to wait at once, each for as long as its command takes; few enough that no
/// number of sessions can make the process thousands of threads. Past it the sessions wait their turns, one call each,
/// in the order in which they came.
constexpr size_t maxThreads = 16;

struct Call {
    IpcFunctionFunc handler;
    Ref<PbObj> closure;
    Ref<IpcServerRequest> request;
};

/// The calls of one session, first come first. The first of them may be running.
struct SessionCalls {
    Ref<IpcServerSession> session;
    std::deque<Call> waiting;
    bool running = false;
};

class Calls {
public:
    ~Calls();
    void add(Call call);
    void drop();
    /// After a thread's call has ended, its next one, or none if the thread is to end.
    std::optional<Call> next(IpcServerSession* finished);

private:
    void spawnThread();

    pb::Lock lock_;
    std::map<IpcServerSession*, SessionCalls> sessions_;  ///< Those with calls waiting or running.
    std::deque<IpcServerSession*> turns_;                 ///< Those whose next call waits for a thread.
    size_t threadCount_ = 0;                              ///< Serving, or about to.
    std::vector<Ref<PbThread>> threads_;                  ///< To be joined at the stop; ended ones go at each spawn.
    bool dropping_ = false;
};

constinit pb::State<Calls> calls;

void serveCalls() {
    std::optional call = calls->next(nullptr);
    while (call) {
        call->handler(call->closure, call->request);
        call = calls->next(Ref(ipcServerRequestSession(call->request)));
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

void Calls::add(Call call) {
    pb::LockGuard guard(&lock_);
    if (dropping_) {
        return;
    }
    const Ref session = ipcServerRequestSession(call.request);
    const auto [entry, isNew] = sessions_.try_emplace(session, SessionCalls{session});
    entry->second.waiting.push_back(std::move(call));
    if (isNew) {
        turns_.push_back(session);
    }
    if (threadCount_ < std::min(maxThreads, sessions_.size())) {
        threadCount_ += 1;
        guard.leave();
        spawnThread();
    }
}

void Calls::spawnThread() {
    Ref thread = pbThreadTrySpawn(pb::string("VXA_ADMIN_CALL"), PB_THREAD_PRIORITY_NORMAL, serveCalls, nullptr);
    if (!thread) {
        // The caller serves in its place, as the session's worker did before there were threads for it.
        return serveCalls();
    }
    const pb::LockGuard guard(&lock_);
    std::erase_if(threads_, [](PbThread* ended) { return pbThreadEnd(ended); });
    threads_.push_back(std::move(thread));
}

std::optional<Call> Calls::next(IpcServerSession* finished) {
    const pb::LockGuard guard(&lock_);
    if (finished) {
        const auto entry = sessions_.find(finished);
        entry->second.running = false;
        if (entry->second.waiting.empty()) {
            sessions_.erase(entry);
        } else {
            turns_.push_back(finished);
        }
    }
    if (turns_.empty()) {
        threadCount_ -= 1;
        return std::nullopt;
    }
    SessionCalls& next = sessions_.at(turns_.front());
    turns_.pop_front();
    next.running = true;
    Call call = std::move(next.waiting.front());
    next.waiting.pop_front();
    return call;
}

void Calls::drop() {
    std::vector<SessionCalls> dropped;
    pb::LockGuard guard(&lock_);
    dropping_ = true;
    turns_.clear();
    for (auto entry = sessions_.begin(); entry != sessions_.end();) {
        SessionCalls& session = entry->second;
        if (session.running) {
            dropped.push_back({session.session, std::exchange(session.waiting, {})});
            ++entry;
        } else {
            dropped.push_back(std::move(session));
            entry = sessions_.erase(entry);
        }
    }
    guard.leave();  // the requests answer as they go, outside the lock
}

}  // namespace

void callOnOwnThread(IpcFunctionFunc handler, PbObj* closure, IpcServerRequest* request) {
    PB_ASSERT(handler);
    PB_ASSERT(request);
    calls->add({handler, closure, request});
}

void dropWaitingCalls() {
    calls->drop();
}

}  // namespace vxa_admin

PB_DEFINE_COMPONENT(vxaAdmin___WaitingCalls, vxa_admin::calls);
