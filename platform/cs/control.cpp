#include <cs/cs_control.h>

#include <pb/pb_signal.h>
#include <pb/pb_timer.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include "components.hpp"

namespace {

/// Time for the answer to reach the peer that asked: it is not answered once the host has ended.
constexpr int64_t answerTimeMs = 2000;

struct TerminateDb {
    const Ref<PbIdentifier> identifier = pbIdentifierCreate();
    const Ref<PbSignal> terminate = pbSignalCreate();
    const Ref<PbTimer> deadline = pbTimerCreateWithSignal(terminate);

    pb::Lock lock;
    bool desired = false;
};

constinit pb::State<TerminateDb> db;

}  // namespace

PB_DEFINE_COMPONENT(cs___ControlTerminateDb, db);

PB_NEW(PbIdentifier) cs___ControlTerminateDbIdentifier() {
    return db->identifier;
}

bool cs___ControlTerminateDbTerminateSetDesired(PbIdentifier* identifier) {
    if (!pbIdentifierEquals(identifier, db->identifier)) {
        return false;
    }
    pb::LockGuard guard(&db->lock);
    if (!std::exchange(db->desired, true)) {
        pbTimerSchedule(db->deadline, answerTimeMs);
    }
    return true;
}

PB_NEW(PbSignal) cs___ControlTerminateDbSignal() {
    return db->terminate;
}
