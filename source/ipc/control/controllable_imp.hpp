#pragma once

#include <ipc/ipc_controllable.h>
#include <pb/pb_store.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <vector>

#include "base/inbox.hpp"

namespace ipc {

/// What the owner of a controllable and the control sessions on it share. It outlives the owner's handle.
class ControllableImp : public pb::Object<ControllableImp> {
public:
    static constexpr char sortName[] = "IPC___CONTROLLABLE_IMP";

    /// All that clients are notified of, at one moment.
    struct Snapshot {
        Ref<PbStore> state = pbStoreCreate();
        int64_t updateCount = 0;
        bool terminating = false;
        bool ended = false;
    };

    /// A controllable is found from its start until it or the module is halted.
    static Ref<ControllableImp> find(PbIdentifier* identifier);

    ControllableImp(PbString* name, int64_t featureFlags, PbObj* backend, TrAnchor* anchor);

    void start();
    void halt();

    bool has(int64_t feature) const { return (features & feature) != 0; }
    /// Null after the halt.
    Ref<PbObj> backend();

    Snapshot snapshot();
    Ref<PbSignal> updateSignal();
    void setState(Ref<PbStore> state);
    void setUpdated();
    void setTerminating();

    /// False when the session's identifier is taken, and after the halt.
    bool addSession(IpcControllableSession* session);
    void removeSession(IpcControllableSession* session);
    Ref<IpcControllableSession> session(PbIdentifier* sessionIdentifier);
    Ref<PbVector> sessions();

    /// After the halt the request is dropped.
    void deliver(IpcControllableRequest* request);
    Ref<IpcControllableRequest> receive();
    PbAlert* receiveAlert() const { return requests_.alert(); }

    const tr::Stream trace;
    const Ref<PbIdentifier> identifier = pbIdentifierCreate();
    const Ref<PbString> protocolName;
    const int64_t features;

private:
    IpcControllableSession* findSession(PbIdentifier* sessionIdentifier) const;

    pb::Lock lock_;
    Ref<PbSignal> update_ = pbSignalCreate();
    Ref<PbObj> backend_;
    Snapshot current_;
    std::vector<Ref<IpcControllableSession>> sessions_;
    Inbox<IpcControllableRequest> requests_;
};

}  // namespace ipc
