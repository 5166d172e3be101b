/// A test's own thread above the busy loops of a loaded machine.
#pragma once

#include <sched.h>

namespace test {

/// The calling thread at a real-time priority just above the lowest while this lives, as a peer on a host of its own
/// would run: beside busy loops at the lowest, a thread of ordinary priority gets a twentieth of a core and may wait
/// most of a second for it, so that it would connect, send and read at the pace of the machine, not of the network.
/// Threads and processes that it starts meanwhile run at ordinary priority. Unprivileged, the thread stays as it was.
class AboveTheLoops {
public:
    AboveTheLoops() {
        const sched_param raised = {.sched_priority = sched_get_priority_min(SCHED_RR) + 1};
        sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &raised);
    }
    AboveTheLoops(const AboveTheLoops&) = delete;
    AboveTheLoops& operator=(const AboveTheLoops&) = delete;
    ~AboveTheLoops() { sched_setscheduler(0, policy_, &before_); }

private:
    const int policy_ = sched_getscheduler(0);
    const sched_param before_ = [] {
        sched_param parameters = {};
        sched_getparam(0, &parameters);
        return parameters;
    }();
};

}  // namespace test
