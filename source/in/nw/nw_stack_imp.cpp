#include "nw/nw_stack_imp.hpp"

#include <in/in_nw_interfaces.h>

#include <algorithm>

#include "base/components.hpp"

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
            unreverted_.push_back({oldInterface, oldOptions});
        }
    }
    const bool reverted = revertWhatIsLeft();
    const bool configured = !interface_ || configureInterface();
    if (!configured || !reverted) {
        retryLater(configured ? Step::revert : Step::apply);
    } else {
        stopRetrying();
    }
    if (changed) {
        pb::assertAndRenew(updated_);
    }

    // What was taken back must not stay on the link, so the last run is one that has taken everything back; but the
    // module's shut-down does not wait for that.
    if (halting_ && ((reverted && configured) || !in___NwInterfacesWatching())) {
        PB_ASSERT_AS(!pbProcessHalted(process_), "!pbProcessHalted( imp->isProcess )");
        pbTimerUnschedule(retryTimer_);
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

/// True if the interface is as the options and the condition want it.
bool NwStackImp::configureInterface() {
    if (halting_ || !csConditionObserverConditionValueWithFallback(condition_, true, false)) {
        return revert(interface_, applied_);
    }
    return tryApply();
}

/// Takes back again what earlier options left on their interfaces, where that has failed, such as for a lack of
/// descriptors. True if nothing is left.
bool NwStackImp::revertWhatIsLeft() {
    std::erase_if(unreverted_, [this](const Unreverted& left) { return revert(left.interface, left.options); });
    return unreverted_.empty();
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

/// True if the interface holds none of it, or is gone.
bool NwStackImp::revert(InNwInterface* interface, InNwOptions* options) {
    inNwInterfaceUpdateDelSignalable(interface, signalable_);
    bool reverted = true;
    const Ref address = inNwOptionsLayer3UnicastAddress(options);
    if (address && !in___NwInterfaceTryDelLayer3UnicastAddress(interface, address)) {
        trace_.text("[in___NwStackImpRevert()] in___NwInterfaceTryDelLayer3UnicastAddress(): false");
        reverted = false;
    }
    if (inNwOptionsStatus(options) && !in___NwInterfaceTrySetStatus(interface, IN_NW_INTERFACE_STATUS_DOWN)) {
        trace_.text("[in___NwStackImpRevert()] in___NwInterfaceTrySetStatus(): false");
        reverted = false;
    }
    return reverted || inNwInterfaceStateEnd(Ref(inNwInterfaceState(interface)));
}

void NwStackImp::retryLater(Step failed) {
    const bool applying = failed == Step::apply;
    if (pbTimerScheduled(retryTimer_)) {
        return trace_.failure(applying ? "[in___NwStackImpProcessFunc()] in___NwStackImpTryApply(): false"
                                       : "[in___NwStackImpProcessFunc()] in___NwStackImpRevert(): false");
    }
    retryIntervalMs_ = std::clamp(2 * retryIntervalMs_, minRetryIntervalMs, maxRetryIntervalMs);
    if (applying) {
        trace_.failure("[in___NwStackImpProcessFunc()] in___NwStackImpTryApply(): false, starting timer (%i ms)",
                       retryIntervalMs_);
    } else {
        trace_.failure("[in___NwStackImpProcessFunc()] in___NwStackImpRevert(): false, starting timer (%i ms)",
                       retryIntervalMs_);
    }
    pbTimerSchedule(retryTimer_, retryIntervalMs_);
}

void NwStackImp::stopRetrying() {
    trace_.recovered();
    pbTimerUnschedule(retryTimer_);
}

}  // namespace in
