#pragma once

#include <in/in_nw_stack.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <vector>

namespace in {

/// Calls the interface table and the interfaces under its monitor; they never call back.
class NwStackImp : public pb::Object<NwStackImp> {
public:
    static constexpr char sortName[] = "IN___NW_STACK_IMP";

    NwStackImp(InNwOptions* options, TrAnchor* anchor) : trace_("IN_NW_STACK", anchor), requested_(options) {}

    /// Returns after the first run.
    void start();
    /// The next run takes the configuration back, and is the last.
    void halt();

    const tr::Stream& trace() const { return trace_; }
    Ref<InNwOptions> options() const;
    void setOptions(InNwOptions* options);
    Ref<InNwStackState> state() const;
    void updateAddSignalable(PbSignalable* signalable);
    void updateDelSignalable(PbSignalable* signalable);

private:
    void run();
    bool takeOverOptions();
    bool takeOverInterface();
    bool configureInterface();
    bool revertWhatIsLeft();
    bool tryApply();
    bool revert(InNwInterface* interface, InNwOptions* options);
    enum class Step { apply, revert };
    void retryLater(Step failed);
    void stopRetrying();

    struct Unreverted {
        Ref<InNwInterface> interface;
        Ref<InNwOptions> options;
    };

    const tr::Stream trace_;
    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    const Ref<CsConditionObserver> condition_ = csConditionObserverCreate(trace_.anchor("inCsConditionObserver"));
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbTimer> retryTimer_;

    bool halting_ = false;
    Ref<PbSignal> updated_ = pbSignalCreate();
    Ref<InNwOptions> requested_;
    Ref<InNwOptions> applied_;
    Ref<InNwInterface> interface_;
    Ref<InNwStackState> state_ = inNwStackStateCreate();
    std::vector<Unreverted>
        unreverted_;               ///< Earlier options that an interface may still hold, since their revert failed.
    int64_t retryIntervalMs_ = 0;  ///< The last one, or 0. Only other options or another interface reset it.
};

}  // namespace in
