/*
 * Keeps a stack's address, interfaces and up state in step with the system and its options. The
 * work happens in evaluate, which start calls once and which the process then repeats after new
 * options, a signal from the interface table or a lookup, a blacklisted peer or a timer. It runs
 * under the monitor and ends by asserting the update signal, so that waiters read the
 * configuration again. The blacklist and the lookup caches share the monitor and the one timer.
 */
#include "base/stack_imp.hpp"

#include <in/in_nw_interface.h>
#include <in/in_nw_util.h>

#include <algorithm>

namespace in {

StackImp::StackImp(InOptions* options, TrAnchor* anchor) : trace_("IN_STACK", anchor) {
    // Only the current options are set here. The applied ones stay null, so the first evaluation
    // sees a change and applies them.
    current_.options = options;
    // Matches the initial value of up; updateUp reports nothing but changes from it.
    csStatusReporterSetUp(reporter_, false);
}

StackImp::~StackImp() {
    in___NwUtilInterfacesUpdateDelSignalable(signalable_);
    forEachCache([](auto& cache) { cache.flush(); });
}

// The process comes first because the signalable and the timer are made from it, and evaluate
// comes last because it uses both.
void StackImp::start() {
    process_ = pb::process<&StackImp::evaluate>(this, "in___StackImpProcessFunc");
    signalable_ = pbSignalableCreateWithProcess(process_);
    timer_ = pbTimerCreateWithProcess(process_);
    evaluate();
}

void StackImp::halt() {
    trace_.text("[in___StackImpHalt()]");
    pbProcessHalt(process_);
}

void StackImp::addToUpdate(PbSignalable* signalable) {
    // The monitor is needed because evaluate renews the signal while holding it.
    const pb::MonitorGuard guard(monitor_);
    pbSignalAddSignalable(update_, signalable);
}

void StackImp::delFromUpdate(PbSignalable* signalable) {
    const pb::MonitorGuard guard(monitor_);
    pbSignalDelSignalable(update_, signalable);
}

StackImp::Configuration StackImp::configuration() const {
    const pb::MonitorGuard guard(monitor_);
    return current_;
}

// Returns before the options are applied. If they are set twice before the process runs, only the
// second ones are applied.
void StackImp::setOptions(InOptions* options) {
    const pb::MonitorGuard guard(monitor_);
    current_.options = options;
    pbProcessSchedule(process_);
}

void StackImp::blacklist(InTcpAddress* peer) {
    const pb::MonitorGuard guard(monitor_);
    const Ref tcpOptions = inOptionsTcpOptions(current_.options);
    if (inTcpOptionsBlacklistEnabled(tcpOptions)) {
        blacklist_.keep(peer, inTcpOptionsBlacklistTimeout(tcpOptions));
        // The evaluation lets expire set the timer for the new entry's deadline.
        pbProcessSchedule(process_);
    }
}

bool StackImp::isBlacklisted(InTcpAddress* peer) const {
    const pb::MonitorGuard guard(monitor_);
    return blacklist_.contains(peer);
}

// The helpers called from here rely on the monitor being held and do not enter it themselves.
void StackImp::evaluate() {
    const pb::MonitorGuard guard(monitor_);
    applyOptions();

    // Registering comes before looking, so that a change during the search leads to another
    // evaluation instead of being missed.
    in___NwUtilInterfacesUpdateAddSignalable(signalable_);
    Configuration found;
    in___NwUtilFindAddressAndInterface(appliedOptions_, current_.address, current_.primaryInterface,
                                       found.address.slot(), found.primaryInterface.slot(), found.interfaces.slot());
    setAddress(found.address);
    setInterfaces(found.primaryInterface, found.interfaces);
    updateUp();

    expire();
    // Happens on every evaluation, even one that changed nothing, so a waiter has to compare for
    // itself.
    pb::assertAndRenew(update_);
}

void StackImp::applyOptions() {
    // Compares identity, not content: an equal but distinct options object is applied again.
    if (appliedOptions_ == current_.options) {
        return;
    }
    appliedOptions_ = current_.options;
    // On the first evaluation there are no earlier DNS options, and the caches are left alone.
    if (const Ref before = std::exchange(appliedDnsOptions_, Ref(inOptionsDnsOptions(appliedOptions_)))) {
        forEachCache([&](auto& cache) { cache.flushIfSwitched(before, appliedDnsOptions_); });
    }
    if (tr::recording()) {
        trace_.configuration(inOptionsStore(appliedOptions_, false));
    }
}

void StackImp::setAddress(InAddress* address) {
    if (pb::equal(current_.address, address)) {
        return;
    }
    // On another network the same questions may have other answers.
    forEachCache([](auto& cache) { cache.flush(); });

    current_.address = address;
    if (address) {
        csStatusReporterSetItemCstrString(reporter_, "inStackAddress", -1, Ref(inAddressToStringShrink(address)));
    } else {
        csStatusReporterDelItemCstr(reporter_, "inStackAddress", -1);
    }
}

void StackImp::setInterfaces(InNwInterface* primaryInterface, PbVector* interfaces) {
    if (pb::equal(current_.primaryInterface, primaryInterface) && pb::equal(current_.interfaces, interfaces)) {
        return;
    }
    current_.primaryInterface = primaryInterface;
    current_.interfaces = interfaces;
    traceInterfaces();
}

void StackImp::traceInterfaces() {
    const tr::Stream& links = interfacesTrace_.emplace("in___StackImpUpdateInterfaces()", trace_.anchor());
    if (current_.primaryInterface) {
        inNwInterfaceTraceCompleteAnchor(current_.primaryInterface, links.anchor("inPrimaryInterface"));
    }
    for (InNwInterface* interface : pb::elements<InNwInterface>(current_.interfaces)) {
        inNwInterfaceTraceCompleteAnchor(interface, links.anchor());
    }
}

// Any interface that is up will do, not just the primary one; with no interfaces the stack is
// down. Must follow setInterfaces, whose list it reads.
void StackImp::updateUp() {
    bool up = false;
    for (InNwInterface* interface : pb::elements<InNwInterface>(current_.interfaces)) {
        up = up || inNwInterfaceStateStatus(Ref(inNwInterfaceState(interface))) == IN_NW_INTERFACE_STATUS_UP;
    }
    if (std::exchange(current_.up, up) != up) {
        csStatusReporterSetUp(reporter_, up);
    }
}

// Finds the earliest deadline of the blacklist and the caches, with PB_INT_MAX standing for none.
// If the blacklist gives 5000, one cache 3000 and the others none, then at 2900 the timer is set
// for 100. It wakes the process, and the next evaluation drops what is due and sets the timer
// anew.
void StackImp::expire() {
    blacklist_.dropExpired();
    int64_t deadline = blacklist_.nextDeadline();
    forEachCache([&](auto& cache) {
        // Aging comes before the cache is asked for its deadline, and uses the DNS options that
        // applyOptions has just brought up to date.
        cache.age(appliedDnsOptions_);
        deadline = std::min(deadline, cache.nextDeadline());
    });
    if (deadline != PB_INT_MAX) {
        pbTimerScheduleCapped(timer_, deadline - pbTimestamp());
    }
}

}  // namespace in
