#include "base/waiting_calls.hpp"

#include <ipc/ipc_server_request.h>
#include <ipc/ipc_server_session.h>
#include <pb/pb_process.h>
#include <pb/pb_signalable.h>
#include <pb/pb_thread.h>
#include <pb/cxx/allowance.hpp>
#include <pb/cxx/component.hpp>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/string.hpp>
#include <tr/cxx/stream.hpp>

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

/// What a session's requests that follow its calls may hold while they wait behind them, as it may of others: they
/// would otherwise be without a bound, as those that end or feed what the session holds are never refused by its own.
constexpr int64_t maxBehind = 100;
constexpr int64_t maxBytesBehind = 16 * 1024 * 1024;

/// The same of all sessions together, since the first of each line passes the bounds of its own, whatever its size.
/// These requests are counted among the server's held ones as well, even past its bounds: at half of its bytes they
/// leave the other half to every session's other requests. The count is the server's.
constexpr int64_t maxBehindOnServer = 10'000;
constexpr int64_t maxBytesBehindOnServer = 32 * 1024 * 1024;

constinit pb::Allowance behindOnServer{maxBehindOnServer};
constinit pb::Allowance bytesBehindOnServer{maxBytesBehindOnServer};

/// What became of a request that came while its line had work.
enum class Behind { noWork, taken, refusedByLine, refusedByServer };

/// Takes one request of so large a payload out of the server's allowances, or says that it has no room.
bool takeBehindOnServer(int64_t payloadLength) {
    if (!behindOnServer.tryTake(1)) {
        return false;
    }
    if (!bytesBehindOnServer.tryTake(payloadLength)) {
        behindOnServer.giveBack(1);
        return false;
    }
    return true;
}

void giveBackBehindOnServer(int64_t requests, int64_t bytes) {
    behindOnServer.giveBack(requests);
    bytesBehindOnServer.giveBack(bytes);
}

struct Piece {
    Work work;
    int64_t bytesBehind = -1;  ///< Of the payload of a request that waits behind calls; else -1.
};

/// The work of one line, first come first. The first of it may be running.
struct Line {
    Ref<PbObj> owner;
    std::deque<Piece> waiting;
    bool running = false;
    int64_t behind = 0;
    int64_t bytesBehind = 0;
};

/// How the owner of a line tells its end, past which the work that waits on the line is of no use; and the process
/// that then lets go of that work.
struct EndWatch {
    bool (*ended)(PbObj* owner);
    void (*watch)(PbObj* owner, PbSignalable* signalable);
    void (*unwatch)(PbObj* owner, PbSignalable* signalable);
    PbProcessFunc sweep;
};

/// Its waiting work, which leaves it with none.
Line withoutWaiting(Line& line) {
    giveBackBehindOnServer(line.behind, line.bytesBehind);
    line.behind = 0;
    line.bytesBehind = 0;
    return {line.owner, std::exchange(line.waiting, {})};
}

class Calls {
public:
    Calls(const char* threadName, PbThreadFunc serve, const EndWatch* endWatch);
    ~Calls();
    bool add(PbObj* line, Work work);
    template <class MakeWork>
    Behind addBehind(PbObj* line, int64_t payloadLength, MakeWork makeWork);
    void drop();
    void dropEnded();
    /// After a thread's work for the line has ended, its next one, or none if the thread is to end.
    std::optional<Call> next(PbObj* finished);

private:
    using Entry = std::map<PbObj*, Line>::iterator;

    bool spawnThread();
    void serveHere(PbObj* line);
    std::optional<Call> nextHere(PbObj* line, bool finished);
    Call start(Line& line);
    bool letGoIfEnded(Entry entry, std::vector<Line>& dropped);
    bool finish(Entry entry);
    Entry forget(Entry entry);

    const char* const threadName_;
    const PbThreadFunc serve_;
    const EndWatch* const endWatch_;  ///< Null where the lines are left to end by themselves.
    Ref<PbProcess> sweeper_;          ///< Lets go of the work of ended lines, outside every lock of theirs.
    Ref<PbSignalable> lineEnded_;     ///< Schedules the sweeper. Both null without an end watch.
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
void sweepEndedSessions(PbObj*);

bool sessionEnded(PbObj* session) {
    return ipcServerSessionEnd(ipcServerSessionFrom(session));
}

void watchSession(PbObj* session, PbSignalable* signalable) {
    ipcServerSessionEndAddSignalable(ipcServerSessionFrom(session), signalable);
}

void unwatchSession(PbObj* session, PbSignalable* signalable) {
    ipcServerSessionEndDelSignalable(ipcServerSessionFrom(session), signalable);
}

/// No one reads the answer of a call whose session has ended, and each holds its request, counted among those of the
/// server, until it is let go. A job's step needs no such watch: it ends at once on a job that is over.
constexpr EndWatch sessionEnd{sessionEnded, watchSession, unwatchSession, sweepEndedSessions};

/// Calls and the steps of jobs have threads apart, so that neither can hold up the other.
struct Pools {
    Calls calls{"VXA_ADMIN_CALL", serve<&Pools::calls>, &sessionEnd};
    Calls jobSteps{"VXA_ADMIN_JOB_STEP", serve<&Pools::jobSteps>, nullptr};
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

void sweepEndedSessions(PbObj*) {
    pools->calls.dropEnded();
}

Calls::Calls(const char* threadName, PbThreadFunc serve, const EndWatch* endWatch)
    : threadName_(threadName), serve_(serve), endWatch_(endWatch) {
    if (endWatch) {
        sweeper_ =
            pb___ProcessCreate(PB_PROCESS_PRIORITY_LOW, endWatch->sweep, nullptr, "vxaAdmin___WaitingCallsSweep");
        lineEnded_ = pbSignalableCreateWithProcess(sweeper_);
    }
}

Calls::~Calls() {
    drop();
    if (sweeper_) {
        // A running call's session may still end and schedule it, but once halted it sweeps no more.
        pbProcessHalt(sweeper_);
        pb___ProcessEndWait(sweeper_);
    }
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
    entry->second.waiting.push_back({std::move(work)});
    if (isNew) {
        turns_.push_back(line);
        if (endWatch_) {
            endWatch_->watch(line, lineEnded_);  // at once, if it has ended already
        }
    }
    if (threadCount_ < std::min(maxThreads, lines_.size())) {
        threadCount_ += 1;
        guard.leave();
        if (!spawnThread()) {
            serveHere(line);
        }
    }
    return true;
}

/// Taken if the line has work, behind which this now waits, or which the halt drops, and this with it. Refused, and
/// the work not made, where it would pass a bound; as it is where the line has no work, since the caller does it at
/// once.
template <class MakeWork>
Behind Calls::addBehind(PbObj* line, int64_t payloadLength, MakeWork makeWork) {
    const pb::LockGuard guard(&lock_);
    const auto entry = lines_.find(line);
    if (entry == lines_.end()) {
        return Behind::noWork;
    }
    if (dropping_) {
        return Behind::taken;
    }
    Line& waited = entry->second;
    if (waited.behind > 0 && (waited.behind >= maxBehind || waited.bytesBehind + payloadLength > maxBytesBehind)) {
        return Behind::refusedByLine;
    }
    if (!takeBehindOnServer(payloadLength)) {
        return Behind::refusedByServer;
    }
    waited.waiting.push_back({makeWork(), payloadLength});
    waited.behind += 1;
    waited.bytesBehind += payloadLength;
    return Behind::taken;
}

bool Calls::spawnThread() {
    Ref thread = pbThreadTrySpawn(pb::string(threadName_), PB_THREAD_PRIORITY_NORMAL, serve_, nullptr);
    const pb::LockGuard guard(&lock_);
    if (!thread) {
        threadCount_ -= 1;
        return false;
    }
    std::erase_if(threads_, [](PbThread* ended) { return pbThreadEnd(ended); });
    threads_.push_back(std::move(thread));
    return true;
}

/// Where the system gives no thread, the caller serves its own line, as the session's worker did before there were
/// threads for it, unless a thread serves it already. The other lines keep their turns for the threads that there are,
/// or for the one that the next call starts.
void Calls::serveHere(PbObj* line) {
    std::optional call = nextHere(line, false);
    while (call) {
        call->work();
        call = nextHere(line, true);
    }
}

std::optional<Call> Calls::nextHere(PbObj* line, bool finished) {
    std::vector<Line> dropped;  // let go after the lock, as it answers the requests
    const pb::LockGuard guard(&lock_);
    const auto entry = lines_.find(line);
    if (finished ? !finish(entry) : entry == lines_.end() || entry->second.running) {
        return std::nullopt;
    }
    std::erase(turns_, line);
    if (letGoIfEnded(entry, dropped)) {
        return std::nullopt;
    }
    return start(entry->second);
}

std::optional<Call> Calls::next(PbObj* finished) {
    std::vector<Line> dropped;  // let go after the lock, as it answers the requests
    const pb::LockGuard guard(&lock_);
    if (finished) {
        const Entry entry = lines_.find(finished);
        if (finish(entry) && !letGoIfEnded(entry, dropped)) {
            turns_.push_back(finished);
        }
    }
    while (!turns_.empty()) {
        const Entry entry = lines_.find(turns_.front());
        turns_.pop_front();
        if (!letGoIfEnded(entry, dropped)) {
            return start(entry->second);
        }
    }
    threadCount_ -= 1;
    return std::nullopt;
}

/// Under the lock: the next piece of a line that is in no one's turn.
Call Calls::start(Line& line) {
    line.running = true;
    Piece& piece = line.waiting.front();
    if (piece.bytesBehind >= 0) {
        line.behind -= 1;
        line.bytesBehind -= piece.bytesBehind;
        giveBackBehindOnServer(1, piece.bytesBehind);
    }
    Call call = {line.owner, std::move(piece.work)};
    line.waiting.pop_front();
    return call;
}

/// Under the lock, for a line in no one's turn and of which nothing runs: if its owner has ended, its work goes to be
/// let go, as the sweeper would, which may not yet have run; and the line is gone.
bool Calls::letGoIfEnded(Entry entry, std::vector<Line>& dropped) {
    if (!endWatch_ || !endWatch_->ended(entry->first)) {
        return false;
    }
    dropped.push_back(withoutWaiting(entry->second));
    forget(entry);
    return true;
}

/// Under the lock, after a piece of the line has run: whether more of it waits; if not, the line is gone.
bool Calls::finish(Entry entry) {
    entry->second.running = false;
    if (!entry->second.waiting.empty()) {
        return true;
    }
    forget(entry);
    return false;
}

Calls::Entry Calls::forget(Entry entry) {
    if (endWatch_) {
        endWatch_->unwatch(entry->first, lineEnded_);
    }
    return lines_.erase(entry);
}

void Calls::drop() {
    std::vector<Line> dropped;
    pb::LockGuard guard(&lock_);
    dropping_ = true;
    turns_.clear();
    for (auto entry = lines_.begin(); entry != lines_.end();) {
        Line& line = entry->second;
        if (line.running) {
            dropped.push_back(withoutWaiting(line));
            ++entry;
        } else {
            dropped.push_back(withoutWaiting(line));
            entry = forget(entry);
        }
    }
    guard.leave();  // the requests answer as they go, outside the lock
}

/// What waits on the lines of ended owners goes before it runs; a piece that runs ends as it does.
void Calls::dropEnded() {
    std::vector<Line> dropped;
    pb::LockGuard guard(&lock_);
    for (auto entry = lines_.begin(); entry != lines_.end();) {
        Line& line = entry->second;
        if (!endWatch_->ended(line.owner)) {
            ++entry;
        } else if (line.running) {
            dropped.push_back(withoutWaiting(line));
            ++entry;
        } else {
            std::erase(turns_, entry->first);
            dropped.push_back(withoutWaiting(line));
            entry = forget(entry);
        }
    }
    guard.leave();  // the requests answer as they go, outside the lock
}

/// The request goes unanswered here, and so is answered with an error as it is let go.
void traceRefusal(IpcServerRequest* request, const char* bound) {
    if (!tr::recording()) {
        return;
    }
    const tr::Stream trace("VXA_ADMIN_WAITING_CALLS");
    ipcServerRequestTraceCompleteAnchor(request, trace.anchor());
    trace.failure(bound);
}

}  // namespace

void callOnOwnThread(IpcFunctionFunc handler, PbObj* closure, IpcServerRequest* request) {
    PB_ASSERT(handler);
    PB_ASSERT(request);
    const Ref session = ipcServerRequestSession(request);
    pools->calls.add(session.obj(),
                     [handler, closure = Ref(closure), request = Ref(request)] { handler(closure, request); });
}

void callInSessionOrder(IpcFunctionFunc handler, PbObj* closure, IpcServerRequest* request) {
    PB_ASSERT(handler);
    PB_ASSERT(request);
    const Ref session = ipcServerRequestSession(request);
    const int64_t length = ipcServerRequestPayloadLength(request);
    const Behind behind = pools->calls.addBehind(session.obj(), length, [&]() -> Work {
        return [handler, closure = Ref(closure), request = Ref(request)] { handler(closure, request); };
    });
    if (behind == Behind::noWork) {
        handler(closure, request);
    } else if (behind != Behind::taken) {
        traceRefusal(request, behind == Behind::refusedByLine ? "Too many requests waiting behind the session's calls"
                                                              : "Too many requests waiting behind calls on the server");
    }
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
