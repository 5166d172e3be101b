#include "nw/nw_stack_imp.hpp"

#include <in/in_nw_interfaces.h>

#include <algorithm>

#include "base/components.hpp"
#include "nw/nw_interface_imp.hpp"

namespace in {
namespace {

constexpr int64_t minRetryIntervalMs = 100;
constexpr int64_t maxRetryIntervalMs = 300'000;

LinkClaims& claimsOf(InNwInterface* interface) {
    return interface->imp->claims();
}

}  // namespace

NwStackImp::TakeBack::TakeBack(InNwInterface* interface, InNwOptions* options)
    : interface(interface),
      address(inNwOptionsLayer3UnicastAddress(options)),
      network(inNwOptionsLayer3Network(options)),
      down(inNwOptionsStatus(options)) {}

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

    if (halting_) {
        letGo();
    }
    // A reset takes the old options back before it applies the new ones. Later tries take back what is left after
    // applying: Linux drops every route through a link when its last IPv4 address goes, as it would between the two.
    const bool changed = !halting_ && takeOver();
    bool reverted = false;
    bool configured = false;
    if (changed) {
        reverted = takeBackWhatIsLeft();
        configured = !interface_ || configureInterface();
    } else {
        configured = !interface_ || configureInterface();
        reverted = takeBackWhatIsLeft();
    }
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

/// True if the options or the interface differ from the ones before. What the old options may have put on the old
/// interface is then taken back.
bool NwStackImp::takeOver() {
    const Ref oldOptions = applied_;
    const Ref oldInterface = interface_;
    const bool optionsChanged = takeOverOptions();
    if (!takeOverInterface() && !optionsChanged) {
        return false;
    }
    stopRetrying();
    retryIntervalMs_ = 0;
    if (oldInterface) {
        leave(oldInterface, oldOptions);
    }
    return true;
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

/// A halted stack takes back what it has applied, and takes over nothing more.
void NwStackImp::letGo() {
    if (interface_) {
        leave(interface_, applied_);
        interface_ = nullptr;
    }
}

/// Gives up the claims on the interface, and takes back there what the options may have put on it.
void NwStackImp::leave(InNwInterface* interface, InNwOptions* options) {
    inNwInterfaceUpdateDelSignalable(interface, signalable_);
    LinkClaims::Held(claimsOf(interface)).drop(this);
    takeBacks_.emplace_back(interface, options);
}

/// True if the interface is as the options and the condition want it. While the condition does not hold, every run
/// takes the options back again.
bool NwStackImp::configureInterface() {
    if (csConditionObserverConditionValueWithFallback(condition_, true, false)) {
        return tryApply();
    }
    inNwInterfaceUpdateDelSignalable(interface_, signalable_);
    LinkClaims::Held claims(claimsOf(interface_));
    claims.drop(this);
    TakeBack all(interface_, applied_);
    return takeBack(all, claims);
}

/// Tries again to take back what earlier options left on their interfaces. True if nothing is left.
bool NwStackImp::takeBackWhatIsLeft() {
    for (auto left = takeBacks_.begin(); left != takeBacks_.end();) {
        // The claims are let go before the interface, which may be the last reference to them.
        const bool done = takeBack(*left, LinkClaims::Held(claimsOf(left->interface)));
        left = done ? takeBacks_.erase(left) : std::next(left);
    }
    return takeBacks_.empty();
}

/// True once the interface holds none of it, or is gone. What a stack claims there now stays, such as an address
/// that the stack's new options want too, and each part is taken back only until it has been once.
bool NwStackImp::takeBack(TakeBack& left, const LinkClaims::Held& claims) {
    if (left.address && tryDelAddress(left, claims)) {
        left.address = nullptr;
    }
    if (left.down && trySetDown(left.interface, claims)) {
        left.down = false;
    }
    return (!left.address && !left.down) || inNwInterfaceStateEnd(Ref(inNwInterfaceState(left.interface)));
}

/// True if the address is off the interface, or claimed there.
bool NwStackImp::tryDelAddress(const TakeBack& left, const LinkClaims::Held& claims) {
    if (claims.claims(left.address, left.network)) {
        trace_.text("[in___NwStackImpRevert()] kept, claimed on the link: %o", left.address);
        return true;
    }
    if (!in___NwInterfaceTryDelLayer3UnicastAddress(left.interface, left.address)) {
        trace_.text("[in___NwStackImpRevert()] in___NwInterfaceTryDelLayer3UnicastAddress(): false");
        return false;
    }
    return true;
}

/// True if the interface is down, or claimed up.
bool NwStackImp::trySetDown(InNwInterface* interface, const LinkClaims::Held& claims) {
    if (claims.claimsUp()) {
        trace_.text("[in___NwStackImpRevert()] kept up, claimed on the link");
        return true;
    }
    if (!in___NwInterfaceTrySetStatus(interface, IN_NW_INTERFACE_STATUS_DOWN)) {
        trace_.text("[in___NwStackImpRevert()] in___NwInterfaceTrySetStatus(): false");
        return false;
    }
    return true;
}

bool NwStackImp::tryApply() {
    inNwInterfaceUpdateAddSignalable(interface_, signalable_);
    const Ref address = inNwOptionsLayer3UnicastAddress(applied_);
    const Ref network = inNwOptionsLayer3Network(applied_);
    LinkClaims::Held claims(claimsOf(interface_));
    claims.set(this, address, network, inNwOptionsStatus(applied_));
    const Ref state = inNwInterfaceState(interface_);

    // The state is no guide here: it goes on saying "up" for seconds after a revert has set the interface down.
    if (inNwOptionsStatus(applied_) && !in___NwInterfaceTrySetStatus(interface_, IN_NW_INTERFACE_STATUS_UP)) {
        trace_.text("[in___NwStackImpTryApply()] in___NwInterfaceTrySetStatus(): false");
        return false;
    }

    if (!address || inNwInterfaceStateLayer3HasUnicastAddress(state, address)) {
        return true;
    }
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
