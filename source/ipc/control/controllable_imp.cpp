#include "control/controllable_imp.hpp"

#include <pb/pb_name.h>
#include <pb/pb_vector.h>

#include <algorithm>
#include <map>

#include "base/components.hpp"
#include "control/controllable_session.hpp"

namespace {

using Controllables = std::map<Ref<PbIdentifier>, Ref<ipc::ControllableImp>, pb::ObjectOrder>;

struct Table {
    pb::Lock lock;
    Controllables controllables;
    bool halted = false;
};

constinit pb::State<Table> table;

}  // namespace

PB_DEFINE_COMPONENT(ipc___ControllableTable, table);

// No entry is a controllable's last reference: the owner's handle holds it until it has left the table.
void ipc___ControllableTableHalt() {
    const pb::LockGuard guard(&table->lock);
    table->halted = true;
    table->controllables.clear();
}

namespace ipc {

Ref<ControllableImp> ControllableImp::find(PbIdentifier* identifier) {
    const pb::LockGuard guard(&table->lock);
    const auto found = table->controllables.find(identifier);
    return found != table->controllables.end() ? found->second : nullptr;
}

ControllableImp::ControllableImp(PbString* name, int64_t featureFlags, PbObj* backend, TrAnchor* anchor)
    : trace("IPC_CONTROLLABLE", anchor),
      protocolName(name),
      features(ipcControllableFeaturesNormalize(featureFlags)),
      backend_(backend) {
    PB_ASSERT_AS(pbNameOk(protocolName, true), "pbNameOk( protocolName, true )");
    PB_ASSERT(backend);
}

void ControllableImp::start() {
    const pb::LockGuard guard(&table->lock);
    if (!table->halted) {
        table->controllables.emplace(identifier, this);
    }
}

void ControllableImp::halt() {
    // These go after the guards, since freeing them may run the owner's code.
    Ref<PbObj> backend;
    decltype(sessions_) sessions;
    std::deque<Ref<IpcControllableRequest>> requests;

    const pb::LockGuard guard(&lock_);
    if (std::exchange(current_.ended, true)) {
        return;
    }
    trace.text("[ipc___ControllableImpHalt()]");
    std::swap(backend, backend_);
    std::swap(sessions, sessions_);
    requests = requests_.takeAll();
    pb::assertAndRenew(update_);

    const pb::LockGuard tableGuard(&table->lock);
    table->controllables.erase(identifier);
}

Ref<PbObj> ControllableImp::backend() {
    const pb::LockGuard guard(&lock_);
    return backend_;
}

ControllableImp::Snapshot ControllableImp::snapshot() {
    const pb::LockGuard guard(&lock_);
    return current_;
}

Ref<PbSignal> ControllableImp::updateSignal() {
    const pb::LockGuard guard(&lock_);
    return update_;
}

void ControllableImp::setState(Ref<PbStore> state) {
    const pb::LockGuard guard(&lock_);
    std::swap(current_.state, state);
    pb::assertAndRenew(update_);
}

void ControllableImp::setUpdated() {
    const pb::LockGuard guard(&lock_);
    ++current_.updateCount;
    pb::assertAndRenew(update_);
}

void ControllableImp::setTerminating() {
    const pb::LockGuard guard(&lock_);
    if (!std::exchange(current_.terminating, true)) {
        pb::assertAndRenew(update_);
    }
}

bool ControllableImp::addSession(IpcControllableSession* session) {
    const pb::LockGuard guard(&lock_);
    if (current_.ended || findSession(session->identifier)) {
        return false;
    }
    sessions_.emplace_back(session);
    pb::assertAndRenew(update_);
    return true;
}

void ControllableImp::removeSession(IpcControllableSession* session) {
    const pb::LockGuard guard(&lock_);
    std::erase(sessions_, session);
    pb::assertAndRenew(update_);
}

Ref<IpcControllableSession> ControllableImp::session(PbIdentifier* sessionIdentifier) {
    const pb::LockGuard guard(&lock_);
    return findSession(sessionIdentifier);
}

Ref<PbVector> ControllableImp::sessions() {
    Ref sessions = pbVectorCreate();
    const pb::LockGuard guard(&lock_);
    for (const auto& session : sessions_) {
        pbVectorAppendObj(sessions.slot(), session.obj());
    }
    return sessions;
}

IpcControllableSession* ControllableImp::findSession(PbIdentifier* sessionIdentifier) const {
    const auto found = std::ranges::find_if(
        sessions_, [&](const auto& session) { return pb::equal(session->identifier, sessionIdentifier); });
    return found != sessions_.end() ? found->get() : nullptr;
}

void ControllableImp::deliver(IpcControllableRequest* request) {
    const pb::LockGuard guard(&lock_);
    if (!current_.ended) {
        requests_.put(request);
    }
}

Ref<IpcControllableRequest> ControllableImp::receive() {
    const pb::LockGuard guard(&lock_);
    return requests_.take();
}

}  // namespace ipc
