#include "base/work_lines.hpp"

#include <pb/cxx/string.hpp>

#include <algorithm>
#include <utility>

namespace vxa_admin {
namespace {

/// For each kind of work: enough for many lines to wait at once, each for as long as its command takes; few enough
/// that no number of sessions or jobs can make the process thousands of threads. Past it the lines wait their turns,
/// one piece each, in the order in which they came.
constexpr size_t maxThreads = 16;
/// Between the tries to start a thread for turns that wait while the system gives none.
constexpr int64_t startRetryMs = 100;

}  // namespace

WorkLines::WorkLines(const char* threadName, PbThreadFunc serve, PbProcessFunc retryStarts, const EndWatch* endWatch)
    : threadName_(threadName),
      serve_(serve),
      endWatch_(endWatch),
      retrier_(pb___ProcessCreate(PB_PROCESS_PRIORITY_LOW, retryStarts, nullptr, "vxaAdmin___WorkLinesRetryStarts")),
      retryTimer_(pbTimerCreateWithProcess(retrier_)) {
    if (endWatch) {
        sweeper_ =
            pb___ProcessCreate(PB_PROCESS_PRIORITY_LOW, endWatch->sweep, nullptr, "vxaAdmin___WaitingCallsSweep");
        lineEnded_ = pbSignalableCreateWithProcess(sweeper_);
    }
}

WorkLines::~WorkLines() {
    drop();
    pbTimerUnschedule(retryTimer_);
    pbProcessHalt(retrier_);
    pb___ProcessEndWait(retrier_);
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

/// Its waiting work, which leaves it with none.
WorkLines::Line WorkLines::withoutWaiting(Line& line) {
    giveBackBehindOnServer(line.behind, line.bytesBehind);
    line.behind = 0;
    line.bytesBehind = 0;
    return {line.owner, std::exchange(line.waiting, {})};
}

bool WorkLines::add(PbObj* line, Work work) {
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
        spawnOrServeHere(line);
    }
    return true;
}

bool WorkLines::spawnThread() {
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

/// For a thread counted already. Where the system gives none, the caller serves its own line only: the other lines'
/// turns, for some of which the start may have been counted too, wait for the threads that there are and for starts
/// tried again, since work of one line on the worker of another would hold up that worker for as long as it runs.
void WorkLines::spawnOrServeHere(PbObj* line) {
    if (!spawnThread()) {
        serveHere(line);
        retryStarts();
    }
}

void WorkLines::retryStarts() {
    while (countStartForStrandedTurn()) {
        if (!spawnThread()) {
            pbTimerSchedule(retryTimer_, startRetryMs);
            return;
        }
    }
}

/// Counts a start if a line waits for a thread and fewer threads serve than could.
bool WorkLines::countStartForStrandedTurn() {
    const pb::LockGuard guard(&lock_);
    if (dropping_ || turns_.empty() || threadCount_ >= std::min(maxThreads, lines_.size())) {
        return false;
    }
    threadCount_ += 1;
    return true;
}

/// As the session's worker did before there were threads for it, unless a thread serves the line already.
void WorkLines::serveHere(PbObj* line) {
    std::optional call = nextHere(line, false);
    while (call) {
        call->work();
        call = nextHere(line, true);
    }
}

std::optional<Call> WorkLines::nextHere(PbObj* line, bool finished) {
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

std::optional<Call> WorkLines::next(PbObj* finished) {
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
Call WorkLines::start(Line& line) {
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
bool WorkLines::letGoIfEnded(Entry entry, std::vector<Line>& dropped) {
    if (!endWatch_ || !endWatch_->ended(entry->first)) {
        return false;
    }
    dropped.push_back(withoutWaiting(entry->second));
    forget(entry);
    return true;
}

/// Under the lock, after a piece of the line has run: whether more of it waits; if not, the line is gone.
bool WorkLines::finish(Entry entry) {
    entry->second.running = false;
    if (!entry->second.waiting.empty()) {
        return true;
    }
    forget(entry);
    return false;
}

WorkLines::Entry WorkLines::forget(Entry entry) {
    if (endWatch_) {
        endWatch_->unwatch(entry->first, lineEnded_);
    }
    return lines_.erase(entry);
}

void WorkLines::drop() {
    std::vector<Line> dropped;
    pb::LockGuard guard(&lock_);
    dropping_ = true;
    turns_.clear();
    for (auto entry = lines_.begin(); entry != lines_.end();) {
        const bool running = entry->second.running;
        dropped.push_back(withoutWaiting(entry->second));
        entry = running ? std::next(entry) : forget(entry);  // a running piece ends as it does
    }
    guard.leave();  // the requests answer as they go, outside the lock
}

/// What waits on the lines of ended owners goes before it runs; a piece that runs ends as it does.
void WorkLines::dropEnded() {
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

}  // namespace vxa_admin
