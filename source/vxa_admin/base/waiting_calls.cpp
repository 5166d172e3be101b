#include "base/waiting_calls.hpp"

#include <ipc/ipc_server_request.h>
#include <ipc/ipc_server_session.h>
#include <pb/cxx/component.hpp>
#include <tr/cxx/stream.hpp>

#include <utility>

#include "base/components.hpp"
#include "base/work_lines.hpp"

namespace vxa_admin {
namespace {

struct Pools;
template <WorkLines Pools::*pool>
void serve();
template <WorkLines Pools::*pool>
void retryStarts(PbObj*);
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
    WorkLines calls{"VXA_ADMIN_CALL", serve<&Pools::calls>, retryStarts<&Pools::calls>, &sessionEnd};
    WorkLines jobSteps{"VXA_ADMIN_JOB_STEP", serve<&Pools::jobSteps>, retryStarts<&Pools::jobSteps>, nullptr};
};

constinit pb::State<Pools> pools;

template <WorkLines Pools::*pool>
void serve() {
    WorkLines& lines = (*pools).*pool;
    std::optional call = lines.next(nullptr);
    while (call) {
        call->work();
        call = lines.next(call->line);
    }
}

template <WorkLines Pools::*pool>
void retryStarts(PbObj*) {
    ((*pools).*pool).retryStarts();
}

void sweepEndedSessions(PbObj*) {
    pools->calls.dropEnded();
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
