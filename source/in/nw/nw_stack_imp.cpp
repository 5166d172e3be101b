#include "nw/nw_stack_imp.hpp"

#include <in/in_nw_interfaces.h>

#include <algorithm>

namespace in {
namespace {

constexpr int64_t minRetryIntervalMs = 100;
constexpr int64_t maxRetryIntervalMs = 300'000;

}  // namespace

void NwStackImp::start() {
    process_ = pb::process<&NwStackImp::run>(this, "in___NwStackImpProcessFunc");
    signalable_ = pbSignalableCreateWithProcess(process_);
    retryTimer_ = pbTimerCreateWithProcess(process_);
    run();
}

void NwStackImp::halt() {
    const pb::MonitorGuard guard(monitor_);
    PB_ASSERT_AS(!halting_, "!imp->extHalt");
    halting_ = true;
    trace_.text("[in___NwStackImpHalt()]");
    pbProcessSchedule(process_);
}

Ref<InNwOptions> NwStackImp::options() const {
    const pb::MonitorGuard guard(monitor_);
    return requested_;
}

void NwStackImp::setOptions(InNwOptions* options) {
    const pb::MonitorGuard guard(monitor_);
    requested_ = options;
    pbProcessSchedule(process_);
}

Ref<InNwStackState> NwStackImp::state() const {
    const pb::MonitorGuard guard(monitor_);
    return state_;
}

void NwStackImp::updateAddSignalable(PbSignalable* signalable) {
    const pb::MonitorGuard guard(monitor_);
    pbSignalAddSignalable(updated_, signalable);
}

void NwStackImp::updateDelSignalable(PbSignalable* signalable) {
    const pb::MonitorGuard guard(monitor_);
    pbSignalDelSignalable(updated_, signalable);
}

void NwStackImp::run() {
    const pb::MonitorGuard guard(monitor_);
    csConditionObserverUpdateAddSignalable(condition_, signalable_);
    inNwInterfacesUpdateAddSignalable(signalable_);

    const Ref oldOptions = applied_;
    const Ref oldInterface = interface_;
    const bool optionsChanged = takeOverOptions();
    const bool changed = takeOverInterface() || optionsChanged;
    if (changed) {
        stopRetrying();
        retryIntervalMs_ = 0;
        if (oldInterface) {
            revert(oldInterface, oldOptions);
        }
    }
    if (interface_) {
        configureInterface();
    }
    if (changed) {
        pb::assertAndRenew(updated_);
    }

    if (halting_) {
        PB_ASSERT_AS(!pbProcessHalted(process_), "!pbProcessHalted( imp->isProcess )");
        inNwInterfacesUpdateDelSignalable(signalable_);
        pbProcessHalt(process_);
    }
}

/// True if they differ from the ones before.
bool NwStackImp::takeOverOptions() {
    if (pb::equal(std::exchange(applied_, requested_), requested_)) {
        return false;
    }
    trace_.configuration(inNwOptionsStore(applied_));
    csConditionObserverConfigure(condition_, Ref(inNwOptionsCsConditionName(applied_)),
                                 Ref(inNwOptionsCsCondition(applied_)));
    return true;
}

/// True if it is another one than before.
bool NwStackImp::takeOverInterface() {
    const Ref identifier = inNwOptionsInterfaceIdentifier(applied_);
    const Ref found = pb::convert(identifier, inNwInterfacesInterfaceByIdentifier);
    if (found == interface_) {
        return false;
    }
    interface_ = found;
    const Ref anchor = trace_.anchor("inNwInterface");
    if (interface_) {
        inNwInterfaceTraceCompleteAnchor(interface_, anchor);
        inNwStackStateSetInterface(state_.slot(), interface_);
    } else {
        inNwStackStateDelInterface(state_.slot());
    }
    return true;
}

void NwStackImp::configureInterface() {
    if (halting_ || !csConditionObserverConditionValueWithFallback(condition_, true, false)) {
        stopRetrying();
        revert(interface_, applied_);
    } else if (tryApply()) {
        stopRetrying();
    } else {
        retryLater();
    }
}

bool NwStackImp::tryApply() {
    inNwInterfaceUpdateAddSignalable(interface_, signalable_);
    const Ref state = inNwInterfaceState(interface_);

    // The state is no guide here: it goes on saying "up" for seconds after a revert has set the interface down.
    if (inNwOptionsStatus(applied_) && !in___NwInterfaceTrySetStatus(interface_, IN_NW_INTERFACE_STATUS_UP)) {
        trace_.text("[in___NwStackImpTryApply()] in___NwInterfaceTrySetStatus(): false");
        return false;
    }

    const Ref address = inNwOptionsLayer3UnicastAddress(applied_);
    if (!address || inNwInterfaceStateLayer3HasUnicastAddress(state, address)) {
        return true;
    }
    const Ref network = inNwOptionsLayer3Network(applied_);
    if (network && !inNetworkContainsAddress(network, address)) {
        trace_.text("[in___NwStackImpTryApply()] inNetworkContainsAddress(): false");
        return false;
    }
    if (!in___NwInterfaceTrySetLayer3UnicastAddress(interface_, address, network)) {
        trace_.text("[in___NwStackImpTryApply()] in___NwInterfaceTrySetLayer3UnicastAddress(): false");
        return false;
    }
    return true;
}

void NwStackImp::revert(InNwInterface* interface, InNwOptions* options) {
    inNwInterfaceUpdateDelSignalable(interface, signalable_);
    const Ref address = inNwOptionsLayer3UnicastAddress(options);
    if (address && !in___NwInterfaceTryDelLayer3UnicastAddress(interface, address)) {
        trace_.text("[in___NwStackImpRevert()] in___NwInterfaceTryDelLayer3UnicastAddress(): false");
    }
    if (inNwOptionsStatus(options) && !in___NwInterfaceTrySetStatus(interface, IN_NW_INTERFACE_STATUS_DOWN)) {
        trace_.text("[in___NwStackImpRevert()] in___NwInterfaceTrySetStatus(): false");
    }
}

void NwStackImp::retryLater() {
    if (pbTimerScheduled(retryTimer_)) {
        return trace_.failure("[in___NwStackImpProcessFunc()] in___NwStackImpTryApply(): false");
    }
    retryIntervalMs_ = std::clamp(2 * retryIntervalMs_, minRetryIntervalMs, maxRetryIntervalMs);
    trace_.failure("[in___NwStackImpProcessFunc()] in___NwStackImpTryApply(): false, starting timer (%i ms)",
                   retryIntervalMs_);
    pbTimerSchedule(retryTimer_, retryIntervalMs_);
}

void NwStackImp::stopRetrying() {
    trace_.recovered();
    pbTimerUnschedule(retryTimer_);
}

}  // namespace in
