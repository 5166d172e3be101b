/*
 * Follows the backend that the options give, by object or by name, and offers the peer made from
 * it. The public `InMapStack` is a thin handle on a `MapStackImp`, whose `run` does the work: once
 * directly at creation, then on its process whenever options are set or the observer signals. Each
 * run updates `state_` under the monitor, and readers take a copy of it. Signals tell waiting
 * callers that the state has changed.
 */
#include <in/in_map_stack.h>

#include <cs/cs_object.h>
#include <in/in_map_stack_backend.h>
#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include "base/components.hpp"
#include "base/peer.hpp"

namespace {

/// A backend can be any object, even this map stack, whose end takes the monitor. So whatever may hold a backend is
/// released outside it.
class MapStackImp : public pb::Object<MapStackImp> {
public:
    static constexpr char sortName[] = "IN___MAP_STACK_IMP";

    /// What the process last arrived at, with the signals that announce its next change.
    struct State {
        Ref<InMapOptions> options;
        Ref<PbObj> backend;
        Ref<InMapStackPeer> peer;
        Ref<PbSignal> peerSignal = pbSignalCreate();
        Ref<PbSignal> configurationSignal = pbSignalCreate();
    };

    MapStackImp(InMapOptions* options, TrAnchor* anchor) : trace_("IN_MAP_STACK", anchor), options_(options) {}

    // The process and its signalable must exist before `run`, which hands the signalable to the
    // observer. The direct call means that the options are applied before `inMapStackCreate`
    // returns.
    void start() {
        process_ = pb::process<&MapStackImp::run>(this, "in___MapStackImpProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);
        run();
    }

    // Taking the monitor makes this wait for a run that is updating the state.
    void halt() {
        const pb::MonitorGuard guard(monitor_);
        pbProcessHalt(process_);
        trace_.text("[in___MapStackImpHalt()]");
    }

    const tr::Stream& trace() const { return trace_; }

    // One copy under the monitor keeps options, peer and signals from the same run together, and
    // the caller releases it outside the monitor.
    State state() const {
        const pb::MonitorGuard guard(monitor_);
        return state_;
    }

    Ref<InMapOptions> options() const {
        const pb::MonitorGuard guard(monitor_);
        return options_;
    }

    // The swap leaves the old options in the parameter, which outlives the guard, so a backend
    // they hold is released after the monitor. `state_.options` follows only when the process
    // runs; if options are set twice before that, the first are never applied.
    void setOptions(Ref<InMapOptions> options) {
        const pb::MonitorGuard guard(monitor_);
        std::swap(options_, options);
        pbProcessSchedule(process_);
    }

private:
    void run() {
        pb::MonitorGuard guard(monitor_);
        // Keeps the old backend and peer alive past the changes below. Locals are destroyed in
        // reverse order, so without the explicit `leave` this copy would be released with the
        // monitor still held.
        const State previous = state_;
        applyOptions();
        followBackend();
        // New options that lead to the same backend assert only the configuration signal; a new
        // backend asserts both.
        if (state_.backend != previous.backend) {
            pb::assertAndRenew(state_.peerSignal);
        }
        if (state_.backend != previous.backend || state_.options != previous.options) {
            pb::assertAndRenew(state_.configurationSignal);
        }
        guard.leave();  // Before `previous` goes.
    }

    void applyOptions() {
        // Compares identity, not content: setting the same object again does not reconfigure the
        // observer.
        if (state_.options != options_) {
            state_.options = options_;
            trace_.configuration(inMapOptionsStore(options_));
            csObjectObserverConfigure(backendObserver_, Ref(inMapOptionsBackendStackName(options_)),
                                      Ref(inMapOptionsBackendStack(options_)));
        }
    }

    void followBackend() {
        // Registered before the object is read, so that a change in between causes another run
        // instead of being missed.
        csObjectObserverUpdateAddSignalable(backendObserver_, signalable_);
        const Ref backend = csObjectObserverObject(backendObserver_);
        // An unchanged backend keeps its peer, so callers do not see a new one after every run.
        if (backend == state_.backend) {
            return;
        }
        state_.backend = backend;
        state_.peer = pb::convert(backend, in___MapStackBackendTryCreatePeer);
        const Ref anchor = trace_.anchor("inMapStackBackend", TR_ANCHOR_BACKEND);
        if (state_.peer) {
            inMapStackPeerTraceCompleteAnchor(state_.peer, anchor);
        }
    }

    const tr::Stream trace_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    const Ref<CsObjectObserver> backendObserver_ = csObjectObserverCreate();

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Ref<InMapOptions> options_;
    State state_;
};

}  // namespace

struct InMapStack : pb::Object<InMapStack> {
    Ref<MapStackImp> imp;

    // Ending the handle is what stops the process, which works on `imp` and not on the handle.
    ~InMapStack() { imp->halt(); }
};
PB_DEFINE_CLASS(InMapStack, inMapStack, IN_MAP_STACK);

namespace {

constinit cs::SortBackend<InMapStack, inMapStackCreate, inMapStackOptions, inMapStackSetOptions, inMapOptionsRestore,
                          inMapOptionsStore, inMapStackTraceCompleteAnchor>
    sortBackend;

MapStackImp::State stateOf(InMapStack* stack) {
    PB_ASSERT(stack);
    return stack->imp->state();
}

}  // namespace

PB_DEFINE_COMPONENT(in___MapStackCs, sortBackend);

PB_NEW(InMapStack) inMapStackCreate(InMapOptions* options, TrAnchor* anchor) {
    PB_ASSERT_AS(options, "opt");
    const Ref imp = pb::make<MapStackImp>(options, anchor);
    imp->start();
    return pb::make<InMapStack>(imp);
}

void inMapStackTraceCompleteAnchor(InMapStack* stack, TrAnchor* anchor) {
    PB_ASSERT(stack);
    stack->imp->trace().complete(anchor);
}

PB_NEW(InMapOptions) inMapStackOptions(InMapStack* stack) {
    PB_ASSERT(stack);
    return stack->imp->options();
}

void inMapStackSetOptions(InMapStack* stack, InMapOptions* options) {
    PB_ASSERT(stack);
    PB_ASSERT_AS(options, "opt");
    stack->imp->setOptions(options);
}

PB_NEW(InMapStackPeer) inMapStackPeer(InMapStack* stack) {
    return stateOf(stack).peer;
}

bool inMapStackHasPeer(InMapStack* stack) {
    return stateOf(stack).peer != nullptr;
}

// Each signal announces one change and is then replaced. Add the signalable first and read the
// peer afterwards, and add it again after each change; in the other order, a change between the
// two steps goes unnoticed.
void inMapStackPeerAddSignalable(InMapStack* stack, PbSignalable* signalable) {
    pbSignalAddSignalable(stateOf(stack).peerSignal, signalable);
}

void inMapStackPeerDelSignalable(InMapStack* stack, PbSignalable* signalable) {
    pbSignalDelSignalable(stateOf(stack).peerSignal, signalable);
}

// Both results come from one copy of the state, so the peer belongs to these options.
// `inMapStackOptions` may already give newer ones that are not yet applied.
void in___MapStackConfiguration(InMapStack* stack, InMapOptions** options, InMapStackPeer** peer) {
    const MapStackImp::State state = stateOf(stack);
    pb::giveOut(options, state.options);
    pb::giveOut(peer, state.peer);
}

void in___MapStackConfigurationAddSignalable(InMapStack* stack, PbSignalable* signalable) {
    pbSignalAddSignalable(stateOf(stack).configurationSignal, signalable);
}

void in___MapStackConfigurationDelSignalable(InMapStack* stack, PbSignalable* signalable) {
    pbSignalDelSignalable(stateOf(stack).configurationSignal, signalable);
}
