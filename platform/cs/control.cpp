#include <cs/cs_control.h>

#include <pb/pb_signal.h>
#include <pb/pb_timer.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include "components.hpp"

namespace {

/// A peer that does not take its answer must not keep the host alive.
constexpr int64_t longestHoldMs = 2000;

struct TerminateDb {
    const Ref<PbIdentifier> identifier = pbIdentifierCreate();
    const Ref<PbSignal> terminate = pbSignalCreate();
    const Ref<PbTimer> deadline = pbTimerCreateWithSignal(terminate);

    pb::Lock lock;
    bool desired = false;
    int64_t holds = 0;

    void terminateIfDue() {
        if (desired && holds == 0) {
            pbSignalAssert(terminate);
        }
    }
};

constinit pb::State<TerminateDb> db;

}  // namespace

PB_DEFINE_COMPONENT(cs___ControlTerminateDb, db);

struct CsTerminateHold : pb::Object<CsTerminateHold> {
    CsTerminateHold() {
        pb::LockGuard guard(&db->lock);
        ++db->holds;
    }

    ~CsTerminateHold() {
        pb::LockGuard guard(&db->lock);
        --db->holds;
        db->terminateIfDue();
    }
};
PB_DEFINE_CLASS(CsTerminateHold, cs___TerminateHold, CS___TERMINATE_HOLD);

PB_NEW(CsTerminateHold) cs___TerminateHoldCreate() {
    return pb::make<CsTerminateHold>();
}

PB_NEW(PbIdentifier) cs___ControlTerminateDbIdentifier() {
    return db->identifier;
}

bool cs___ControlTerminateDbTerminateSetDesired(PbIdentifier* identifier) {
    if (!pbIdentifierEquals(identifier, db->identifier)) {
        return false;
    }
    pb::LockGuard guard(&db->lock);
    if (!std::exchange(db->desired, true)) {
        pbTimerSchedule(db->deadline, longestHoldMs);
    }
    db->terminateIfDue();
    return true;
}

PB_NEW(PbSignal) cs___ControlTerminateDbSignal() {
    return db->terminate;
}
