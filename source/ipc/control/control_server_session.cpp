#include "control/control_server_session.hpp"

#include <ipc/ipc_control_notify_flags.h>
#include <pb/pb_boxed.h>
#include <pb/pb_dict.h>
#include <pb/pb_encoder.h>

#include "base/components.hpp"

namespace {

/// Under this key a connection keeps a dictionary of its control sessions. That needs no lock: readers get a
/// copy-on-write value, and the only writers are the connection's handlers, which run one after another.
constinit pb::Global<PbObj> directoryKey;

Ref<PbDict> directoryOf(IpcServerSession* connection) {
    const Ref directory = pb::as<PbDict>(ipcServerSessionKey(connection, directoryKey));
    return directory ? directory : Ref(pbDictCreate());
}

}  // namespace

void ipc___ControlServerSessionStartup() {
    directoryKey = pbBoxedUniqueCreate();
}

void ipc___ControlServerSessionShutdown() {
    directoryKey = nullptr;
}

PB_DEFINE_CLASS(IpcControlServerSession, ipcControlServerSession, IPC_CONTROL_SERVER_SESSION);

void IpcControlServerSession::start() {
    process_ = pb::process<&IpcControlServerSession::run>(this, "ipc___ControlServerSessionProcessFunc");
    signalable_ = pbSignalableCreateWithProcess(process_);

    Ref directory = directoryOf(client->serverSession);
    pbDictSetObjKey(directory.slot(), client->identifier.obj(), pb::obj(this));
    ipcServerSessionSetKey(client->serverSession, directoryKey, directory.obj());

    ipcServerSessionEndAddSignalable(client->serverSession, signalable_);
    pbProcessSchedule(process_);
}

void IpcControlServerSession::setNotify(int64_t flags, IpcServerRequest* request) {
    const pb::LockGuard guard(&lock_);
    flags_ = flags;
    ipcServerRequestRespond(request, true, nullptr);
    pbProcessSchedule(process_);
}

void IpcControlServerSession::stop() {
    Ref directory = directoryOf(client->serverSession);
    pbDictDelObjKey(directory.slot(), client->identifier.obj());
    if (pbDictLength(directory) > 0) {
        ipcServerSessionSetKey(client->serverSession, directoryKey, directory.obj());
    } else {
        ipcServerSessionDelKey(client->serverSession, directoryKey);
    }

    pb::LockGuard guard(&lock_);
    finish(guard);
}

void IpcControlServerSession::run() {
    pb::LockGuard guard(&lock_);
    if (pbSignalAsserted(client->end)) {
        return;
    }
    if (ipcServerSessionEnd(client->serverSession)) {
        trace.failure("[ipc___ControlServerProcessFunc()] ipcServerSessionEnd(): true");
        ipcServerSessionDelKey(client->serverSession, directoryKey);  // the other sessions in it are ending too
        return finish(guard);
    }
    // For a client that does not read, the controllable's changes are not queued, only left to a later run, which
    // tells what has changed since the last notifications.
    if (ipc___ServerSessionCongested(client->serverSession, signalable_)) {
        return;
    }

    pbSignalAddSignalable(controllable->updateSignal(), signalable_);
    const ipc::ControllableImp::Snapshot now = controllable->snapshot();
    if (now.ended && !std::exchange(endSeen_, true)) {
        trace.text("[ipc___ControlServerProcessFunc()] ipc___ControllableImpEnd(): true");
    }
    notifyOfChanges(now);
}

void IpcControlServerSession::notifyOfChanges(const ipc::ControllableImp::Snapshot& now) {
    if (wants(IPC_CONTROL_NOTIFY_FLAG_UPDATE) && controllable->has(IPC_CONTROLLABLE_FEATURE_UPDATE) &&
        notifiedUpdateCount_ != now.updateCount) {
        notifiedUpdateCount_ = now.updateCount;
        notify(Notification::update);
    }
    if (wants(IPC_CONTROL_NOTIFY_FLAG_STATE) && controllable->has(IPC_CONTROLLABLE_FEATURE_STATE) &&
        notifiedState_ != now.state) {
        notifiedState_ = now.state;
        notify(Notification::state);
    }
    if (wants(IPC_CONTROL_NOTIFY_FLAG_TERMINATE) && now.terminating && !notifiedTerminate_) {
        notifiedTerminate_ = true;
        notify(Notification::terminate);
    }
    if (wants(IPC_CONTROL_NOTIFY_FLAG_END) && now.ended && !notifiedEnd_) {
        notifiedEnd_ = true;
        notify(Notification::end);
    }
}

void IpcControlServerSession::notify(Notification kind) const {
    const Ref payload = pbEncoderCreate();
    pbEncoderEncodeInt(payload, static_cast<int64_t>(kind));
    if (kind == Notification::state) {
        pbEncoderEncodeOptionalStore(payload, wants(IPC_CONTROL_NOTIFY_FLAG_STATE_FULL) ? notifiedState_ : nullptr);
    }
    ipcServerSessionSendNotify(client->serverSession, client->identifier, Ref(pbEncoderBuffer(payload)));
}

void IpcControlServerSession::finish(pb::LockGuard& guard) {
    pbSignalDelSignalable(controllable->updateSignal(), signalable_);
    ipcServerSessionEndDelSignalable(client->serverSession, signalable_);
    controllable->removeSession(client);
    pbSignalAssert(client->end);
    pbProcessHalt(process_);
    guard.leave();
    // The owner's values may hold the session, and the owner may hold it longer (in a request it has not answered), so
    // they go now: after the end, so that nothing set from then on is kept, and outside the lock, as they are the
    // owner's to free.
    client->keys.releaseAll();
}

int64_t ipc::controlSessionCount(IpcServerSession* connection) {
    return pbDictLength(directoryOf(connection));
}

PB_NEW(IpcControlServerSession) ipcControlServerSessionFind(IpcServerSession* serverSession, PbIdentifier* identifier) {
    PB_ASSERT(identifier);
    return pb::as<IpcControlServerSession>(pbDictObjKey(directoryOf(serverSession), pb::obj(identifier)));
}

void ipcControlServerSessionTraceCompleteAnchor(IpcControlServerSession* session, TrAnchor* anchor) {
    PB_ASSERT(session);
    session->trace.complete(anchor);
}

PB_NEW(PbIdentifier) ipcControlServerSessionIdentifier(IpcControlServerSession* session) {
    PB_ASSERT(session);
    return session->client->identifier;
}

PB_NEW(IpcServerSession) ipcControlServerSessionServerSession(IpcControlServerSession* session) {
    PB_ASSERT(session);
    return session->client->serverSession;
}

PB_NEW(PbIdentifier) ipcControlServerSessionControllableIdentifier(IpcControlServerSession* session) {
    PB_ASSERT(session);
    return session->controllable->identifier;
}

PB_NEW(PbString) ipcControlServerSessionControllableProtocolName(IpcControlServerSession* session) {
    PB_ASSERT(session);
    return session->controllable->protocolName;
}

PB_NEW(PbObj) ipcControlServerSessionControllableBackend(IpcControlServerSession* session) {
    PB_ASSERT(session);
    return session->controllable->backend();
}

PbSort* ipcControlServerSessionControllableBackendSort(IpcControlServerSession* session) {
    const Ref backend = ipcControlServerSessionControllableBackend(session);
    return backend ? pbObjSort(backend) : nullptr;
}

PB_NEW(PbObj) ipcControlServerSessionControllableBackendWithRequiredSort(IpcControlServerSession* session,
                                                                         PbSort* sort) {
    PB_ASSERT(sort);
    const Ref backend = ipcControlServerSessionControllableBackend(session);
    return backend && pbObjSort(backend) == sort ? backend : nullptr;
}

bool ipcControlServerSessionEnd(IpcControlServerSession* session) {
    PB_ASSERT(session);
    return ipcControllableSessionEnd(session->client);
}

void ipcControlServerSessionEndAddSignalable(IpcControlServerSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    ipcControllableSessionEndAddSignalable(session->client, signalable);
}

void ipcControlServerSessionEndDelSignalable(IpcControlServerSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    ipcControllableSessionEndDelSignalable(session->client, signalable);
}
