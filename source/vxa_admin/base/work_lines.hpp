/// Lines of work, each run one piece after another in the order in which it came, on a bounded number of threads of
/// their own. A line is named by its owner, such as a session or a job.
#pragma once

#include <pb/pb_process.h>
#include <pb/pb_signalable.h>
#include <pb/pb_thread.h>
#include <pb/pb_timer.h>
#include <pb/cxx/lock.hpp>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/bounds_behind_calls.hpp"

namespace vxa_admin {

using Work = std::function<void()>;

/// A piece of a line's work, handed to whoever runs it.
struct Call {
    Ref<PbObj> line;
    Work work;
};

/// How the owner of a line tells its end, past which the work that waits on the line is of no use; and the process
/// that then lets go of that work.
struct EndWatch {
    bool (*ended)(PbObj* owner);
    void (*watch)(PbObj* owner, PbSignalable* signalable);
    void (*unwatch)(PbObj* owner, PbSignalable* signalable);
    PbProcessFunc sweep;
};

/// What became of a request that came while its line had work.
enum class Behind { noWork, taken, refusedByLine, refusedByServer };

class WorkLines {
public:
    /// Each thread runs `serve`, which takes the pieces from `next`; `retryStarts` is a process that calls
    /// `retryStarts`. Without an end watch, lines end by themselves.
    WorkLines(const char* threadName, PbThreadFunc serve, PbProcessFunc retryStarts, const EndWatch* endWatch);
    ~WorkLines();
    /// False once dropping, and the work not taken.
    bool add(PbObj* line, Work work);
    template <class MakeWork>
    Behind addBehind(PbObj* line, int64_t payloadLength, MakeWork makeWork);
    /// From now on, what waits and what comes is let go.
    void drop();
    void dropEnded();
    /// After a thread's work for the line has ended, its next one, or none if the thread is to end.
    std::optional<Call> next(PbObj* finished);
    /// Starts threads for the turns that no thread would take, or tries again later.
    void retryStarts();

private:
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

    using Entry = std::map<PbObj*, Line>::iterator;

    static Line withoutWaiting(Line& line);
    bool spawnThread();
    void spawnOrServeHere(PbObj* line);
    bool countStartForStrandedTurn();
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
    Ref<PbProcess> retrier_;          ///< Tries the starts that failed again, while turns wait for them.
    Ref<PbTimer> retryTimer_;
    pb::Lock lock_;
    std::map<PbObj*, Line> lines_;        ///< Those with work waiting or running.
    std::deque<PbObj*> turns_;            ///< Those whose next piece waits for a thread.
    size_t threadCount_ = 0;              ///< Serving, or about to.
    std::vector<Ref<PbThread>> threads_;  ///< To be joined at the stop; ended ones go at each spawn.
    bool dropping_ = false;
};

/// Taken if the line has work, behind which this now waits, or which the halt drops, and this with it. Refused, and
/// the work not made, where it would pass a bound; as it is where the line has no work, since the caller does it at
/// once.
template <class MakeWork>
Behind WorkLines::addBehind(PbObj* line, int64_t payloadLength, MakeWork makeWork) {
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

}  // namespace vxa_admin
