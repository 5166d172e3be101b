#include "control/controllable_session.hpp"

PB_DEFINE_CLASS(IpcControllableSession, ipcControllableSession, IPC_CONTROLLABLE_SESSION);

PB_NEW(PbIdentifier) ipcControllableSessionIdentifier(IpcControllableSession* session) {
    PB_ASSERT(session);
    return session->identifier;
}

PB_NEW(IpcServerSession) ipcControllableSessionServerSession(IpcControllableSession* session) {
    PB_ASSERT(session);
    return session->serverSession;
}

bool ipcControllableSessionEnd(IpcControllableSession* session) {
    PB_ASSERT(session);
    return pbSignalAsserted(session->end);
}

void ipcControllableSessionEndAddSignalable(IpcControllableSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    pbSignalAddSignalable(session->end, signalable);
}

void ipcControllableSessionEndDelSignalable(IpcControllableSession* session, PbSignalable* signalable) {
    PB_ASSERT(session);
    pbSignalDelSignalable(session->end, signalable);
}

PB_NEW(PbObj) ipcControllableSessionKey(IpcControllableSession* session, PbObj* key) {
    PB_ASSERT(session);
    return session->keys.get(key);
}

bool ipcControllableSessionHasKey(IpcControllableSession* session, PbObj* key) {
    PB_ASSERT(session);
    return session->keys.get(key) != nullptr;
}

void ipcControllableSessionSetKey(IpcControllableSession* session, PbObj* key, PbObj* value) {
    PB_ASSERT(session);
    PB_ASSERT(value);
    session->keys.set(key, value);
}

void ipcControllableSessionDelKey(IpcControllableSession* session, PbObj* key) {
    PB_ASSERT(session);
    session->keys.set(key, nullptr);
}
