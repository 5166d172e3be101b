#include <ipc/ipc_controllable.h>

#include "base/handle.hpp"
#include "control/controllable_imp.hpp"

struct IpcControllable : ipc::Handle<IpcControllable, ipc::ControllableImp> {
    using Handle::Handle;
};
PB_DEFINE_CLASS(IpcControllable, ipcControllable, IPC_CONTROLLABLE);

namespace {

ipc::ControllableImp& impWith(int64_t feature, IpcControllable* controllable) {
    PB_ASSERT_AS(ipcControllableFeatures(controllable) & feature, "ipcControllableFeatures( controllable ) & feature");
    return *controllable->imp;
}

}  // namespace

PB_NEW(IpcControllable) ipcControllableCreate(PbString* protocolName, int64_t features, PbObj* backend,
                                              TrAnchor* anchor) {
    return pb::make<IpcControllable>(protocolName, features, backend, anchor);
}

PB_NEW(IpcControllable) ipcControllableCreateCstr(const char* protocolName, int64_t length, int64_t features,
                                                  PbObj* backend, TrAnchor* anchor) {
    return ipcControllableCreate(Ref(pbStringCreateFromCstr(protocolName, length)), features, backend, anchor);
}

PB_NEW(IpcControllable) ipcControllableCreateWcstr(const wchar_t* protocolName, int64_t length, int64_t features,
                                                   PbObj* backend, TrAnchor* anchor) {
    return ipcControllableCreate(Ref(pbStringCreateFromWcstr(protocolName, length)), features, backend, anchor);
}

PB_NEW(IpcControllable) ipcControllableCreateSort(PbSort* sort, int64_t features, PbObj* backend, TrAnchor* anchor) {
    return ipcControllableCreate(Ref(pbSortName(sort)), features, backend, anchor);
}

void ipcControllableTraceCompleteAnchor(IpcControllable* controllable, TrAnchor* anchor) {
    impOf(controllable).trace.complete(anchor);
}

PB_NEW(PbIdentifier) ipcControllableIdentifier(IpcControllable* controllable) {
    return impOf(controllable).identifier;
}

PB_NEW(PbString) ipcControllableProtocolName(IpcControllable* controllable) {
    return impOf(controllable).protocolName;
}

int64_t ipcControllableFeatures(IpcControllable* controllable) {
    return impOf(controllable).features;
}

void ipcControllableUpdateAddSignalable(IpcControllable* controllable, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(controllable).updateSignal(), signalable);
}

void ipcControllableUpdateDelSignalable(IpcControllable* controllable, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(controllable).updateSignal(), signalable);
}

void ipcControllableHalt(IpcControllable* controllable) {
    impOf(controllable).halt();
}

bool ipcControllableEnd(IpcControllable* controllable) {
    return impOf(controllable).snapshot().ended;
}

PB_NEW(PbVector) ipcControllableSessions(IpcControllable* controllable) {
    return impOf(controllable).sessions();
}

PB_NEW(IpcControllableSession) ipcControllableSession(IpcControllable* controllable, PbIdentifier* identifier) {
    PB_ASSERT(identifier);
    return impOf(controllable).session(identifier);
}

PB_NEW(PbStore) ipcControllableState(IpcControllable* controllable) {
    return impWith(IPC_CONTROLLABLE_FEATURE_STATE, controllable).snapshot().state;
}

void ipcControllableSetState(IpcControllable* controllable, PbStore* state) {
    PB_ASSERT(state);
    impWith(IPC_CONTROLLABLE_FEATURE_STATE, controllable).setState(state);
}

void ipcControllableSetUpdated(IpcControllable* controllable) {
    impWith(IPC_CONTROLLABLE_FEATURE_UPDATE, controllable).setUpdated();
}

bool ipcControllableIsTerminating(IpcControllable* controllable) {
    return impWith(IPC_CONTROLLABLE_FEATURE_TERMINATE, controllable).snapshot().terminating;
}

PB_NEW(IpcControllableRequest) ipcControllableRequestReceive(IpcControllable* controllable) {
    return impOf(controllable).receive();
}

void ipcControllableRequestReceiveAddAlertable(IpcControllable* controllable, PbAlertable* alertable) {
    pbAlertAddAlertable(impOf(controllable).receiveAlert(), alertable);
}

void ipcControllableRequestReceiveDelAlertable(IpcControllable* controllable, PbAlertable* alertable) {
    pbAlertDelAlertable(impOf(controllable).receiveAlert(), alertable);
}
