#pragma once

#include <in/in_nw_stack.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include "nw/link_claims.hpp"

#include <vector>

namespace in {

/// Calls the interface table and the interfaces under its monitor, and takes an interface's claims before calling it;
/// they never call back.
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
    /// What options may have put on a link, and is still to be taken back.
    struct TakeBack {
        TakeBack(InNwInterface* interface, InNwOptions* options);

        Ref<InNwInterface> interface;
        Ref<InAddress> address;  ///< Null once it is off the link, or if there is none.
        Ref<InNetwork> network;
        bool down;  ///< Until the link has been set down, once.
    };

    void run();
    bool takeOver();
    bool takeOverOptions();
    bool takeOverInterface();
    void letGo();
    void leave(InNwInterface* interface, InNwOptions* options);
    bool configureInterface();
    bool takeBackWhatIsLeft();
    bool takeBack(TakeBack& left, const LinkClaims::Held& claims);
    bool tryDelAddress(const TakeBack& left, const LinkClaims::Held& claims);
    bool trySetDown(InNwInterface* interface, const LinkClaims::Held& claims);
    bool tryApply();
    enum class Step { apply, revert };
    void retryLater(Step failed);
    void stopRetrying();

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
    std::vector<TakeBack> takeBacks_;  ///< Of earlier options, where it has failed, such as for a lack of descriptors.
    int64_t retryIntervalMs_ = 0;      ///< The last one, or 0. Only other options or another interface reset it.
};

}  // namespace in
