/*
 * Keeps a flag and the alertables to wake when it becomes set. Setting it wakes and forgets those
 * registered; adding one while it is set wakes it at once instead of registering it.
 */
#include <pb/pb_alert.h>

#include <atomic>

#include "exec/registrations.hpp"
#include "exec/wakeable.hpp"

struct PbAlert : pb::Object<PbAlert> {
    pb::Lock lock;
    std::atomic<bool> set = false;  ///< Set under the lock; read and unset without it.
    pb::Registrations<pb::AlertableImp, &pb::AlertableImp::wake> alertables;
};
PB_DEFINE_CLASS(PbAlert, pbAlert, PB_ALERT);

PB_NEW(PbAlert) pbAlertCreate() {
    return pb::make<PbAlert>();
}

bool pbAlertIsSet(PbAlert* alert) {
    PB_ASSERT(alert);
    return alert->set;
}

void pbAlertSet(PbAlert* alert) {
    PB_ASSERT(alert);
    pb::LockGuard guard(&alert->lock);
    if (!alert->set.exchange(true)) {
        alert->alertables.wakeAndForget();
    }
}

bool pbAlertUnset(PbAlert* alert) {
    PB_ASSERT(alert);
    return alert->set.exchange(false);
}

void pbAlertAddAlertable(PbAlert* alert, PbAlertable* alertable) {
    PB_ASSERT(alert);
    const Ref imp = pb___AlertableImp(alertable);
    // Held over both the test and the add. Otherwise the alert could be set between them, and the
    // alertable would be registered too late to be woken.
    pb::LockGuard guard(&alert->lock);
    if (alert->set) {
        imp->wake();
    } else {
        alert->alertables.add(imp);
    }
}

void pbAlertDelAlertable(PbAlert* alert, PbAlertable* alertable) {
    PB_ASSERT(alert);
    const Ref imp = pb___AlertableImp(alertable);
    pb::LockGuard guard(&alert->lock);
    alert->alertables.remove(imp);
}
