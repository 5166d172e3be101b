/// Work that may wait on the world outside the process: a command, a file system that does not answer, a slow disk.
/// It runs on threads of the module's own, so that no worker waits with it and every other process goes on. The work
/// of one line, a session's calls or a job's steps, still runs one piece after another, in the order in which it came.
#pragma once

#include <ipc/ipc_function.h>

#include <functional>

namespace vxa_admin {

/// Returns at once. The handler runs on one of the module's threads, or, where the system gives none, here. Calls of a
/// session that has ended are let go before they run, and so answered with an error that no one reads.
void callOnOwnThread(IpcFunctionFunc handler, PbObj* closure, IpcServerRequest* request);

/// The handler as a row of a table of functions (ipc/cxx/functions.hpp): `{"vxaAdminSshdState", mayWait<sshdState>}`.
template <IpcFunctionFunc handler>
void mayWait(PbObj* closure, IpcServerRequest* request) {
    callOnOwnThread(handler, closure, request);
}

/// The handler runs here, at once, unless calls of the session wait or run on their thread: then it returns at once,
/// and the handler runs after them, on the same line, so that its effect comes after theirs, as the session sent them.
/// Past the bounds on what may wait so, of the session and of all sessions, it is answered at once with an error.
void callInSessionOrder(IpcFunctionFunc handler, PbObj* closure, IpcServerRequest* request);

/// For a handler that does not wait itself, but whose effect must follow the session's calls that do.
template <IpcFunctionFunc handler>
void inSessionOrder(PbObj* closure, IpcServerRequest* request) {
    callInSessionOrder(handler, closure, request);
}

/// The same for a step of a job, on threads apart from those of the calls, so that neither can hold up the other.
/// Where the system gives no thread the step runs here, within the job's run, and so it must not take the job's
/// monitor. False, and the step is dropped, once the module halts, as the module then aborts its jobs.
bool runJobStep(PbObj* job, std::function<void()> step);

/// From the module's halt on, calls and steps that have no thread yet are dropped, and so the calls answered with an
/// error, as are those that come later.
void dropWaitingCalls();

}  // namespace vxa_admin
