/*
 * Gives callers the functions of a client session and passes each call on to the ClientSessionImp
 * behind the handle. The active and error states are signals of that object, so they can be
 * polled, waited for or tied to a signalable without its monitor.
 */
#include "client/client_session.hpp"

#include <pb/cxx/wait.hpp>

#include "base/handle.hpp"
#include "client/client_session_imp.hpp"

struct IpcClientSession : ipc::Handle<IpcClientSession, ipc::ClientSessionImp> {
    using Handle::Handle;
};
PB_DEFINE_CLASS(IpcClientSession, ipcClientSession, IPC_CLIENT_SESSION);

PB_NEW(IpcClientSession) ipcClientSessionCreate(IpcClient* client, TrAnchor* anchor) {
    return pb::make<IpcClientSession>(client, anchor);
}

void ipcClientSessionTraceCompleteAnchor(IpcClientSession* session, TrAnchor* anchor) {
    impOf(session).trace.complete(anchor);
}

PB_NEW(IpcClient) ipcClientSessionClient(IpcClientSession* session) {
    return impOf(session).client;
}

// These are the options the session was created with. The connector got a copy of the client's
// configuration then, so later changes to the client do not show here.
PB_NEW(IpcClientOptions) ipcClientSessionOptions(IpcClientSession* session) {
    return impOf(session).options();
}

// A failure does not take this back: a session that was active and then failed is both active and
// in error.
bool ipcClientSessionActive(IpcClientSession* session) {
    return pbSignalAsserted(impOf(session).active);
}

void ipcClientSessionActiveAddSignalable(IpcClientSession* session, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(session).active, signalable);
}

void ipcClientSessionActiveDelSignalable(IpcClientSession* session, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(session).active, signalable);
}

bool ipcClientSessionError(IpcClientSession* session) {
    return pbSignalAsserted(impOf(session).error);
}

void ipcClientSessionErrorAddSignalable(IpcClientSession* session, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(session).error, signalable);
}

void ipcClientSessionErrorDelSignalable(IpcClientSession* session, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(session).error, signalable);
}

void ipc___ClientSessionActiveWait(IpcClientSession* session, PbSignal* abortSignal) {
    PB_ASSERT_AS(!pb___ProcessInProcess(), "!pb___ProcessInProcess()");
    // The error has to be among these, since a session that fails before it is active never
    // becomes active.
    pb::waitForAny({impOf(session).active, impOf(session).error, abortSignal});
}

void ipc___ClientSessionSend(IpcClientSession* session, IpcClientRequest* request) {
    impOf(session).send(request);
}

void ipc::subscribe(IpcClientSession* session, NotifyQueue* queue) {
    impOf(session).subscribe(queue);
}

// Notifies are offered under the monitor that this takes, so once it returns the session no longer
// uses the queue.
void ipc::unsubscribe(IpcClientSession* session, NotifyQueue* queue) {
    impOf(session).unsubscribe(queue);
}
