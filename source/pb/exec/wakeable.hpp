/// The common inside of signalables and alertables.
#pragma once

#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include "exec/wake_target.hpp"

namespace pb {

/// What signals and alerts hold in place of the public handle, so that a registration keeps no target alive.
template <class Handle>
class WakeableImp : public Object<WakeableImp<Handle>> {
public:
    static constexpr const char* sortName =
        std::is_same_v<Handle, PbSignalable> ? "PB___SIGNALABLE_IMP" : "PB___ALERTABLE_IMP";

    explicit WakeableImp(WakeTarget target) : target_(std::move(target)) {}

    void wake() {
        LockGuard guard(&lock_);
        target_.wake();
    }

    /// Waits for a wake-up in progress; there is none afterwards.
    void halt() {
        WakeTarget releasedOutsideLock;
        LockGuard guard(&lock_);
        std::swap(target_, releasedOutsideLock);
    }

private:
    Lock lock_;
    WakeTarget target_;
};

using SignalableImp = WakeableImp<PbSignalable>;
using AlertableImp = WakeableImp<PbAlertable>;

}  // namespace pb

Ref<pb::SignalableImp> pb___SignalableImp(PbSignalable* signalable);
Ref<pb::AlertableImp> pb___AlertableImp(PbAlertable* alertable);
