#include <in/in_filter.h>

#include <cs/cs_object.h>
#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <algorithm>
#include <optional>

#include "base/components.hpp"
#include "filter/rebuild.hpp"

namespace {

class FilterImp : public pb::Object<FilterImp> {
public:
    static constexpr char sortName[] = "IN___FILTER_IMP";

    FilterImp(InFilterOptions* options, TrAnchor* anchor) : trace_("IN_FILTER", anchor), options_(options) {}

    void start() {
        process_ = pb::process<&FilterImp::run>(this, "in___FilterImpProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);
        rebuildTimer_ = pbTimerCreateWithProcess(process_);
        // The literal addresses hold while the first lookups are pending.
        permits_ = in::FilterRebuild(options_, nullptr, signalable_, trace_.anchor()).finish();
        run();
    }

    void halt() {
        const pb::RegionGuard guard(region_);
        pbProcessHalt(process_);
        trace_.text("[in___FilterImpHalt()]");
    }

    const tr::Stream& trace() const { return trace_; }

    Ref<InFilterOptions> options() const {
        const pb::SharedRegionGuard guard(region_);
        return options_;
    }

    void setOptions(InFilterOptions* options) {
        const pb::RegionGuard guard(region_);
        options_ = options;
        pbProcessSchedule(process_);
    }

    bool check(InAddress* address) const {
        const pb::SharedRegionGuard guard(region_);
        if (stack_ && inFilterOptionsStackAddressPermitted(appliedOptions_) &&
            pb::equal(Ref(inStackAddress(stack_)), address)) {
            return true;
        }
        return std::ranges::any_of(permits_, [&](const in::Permit& permit) { return permit.covers(address); });
    }

private:
    void run() {
        const pb::RegionGuard guard(region_);
        const bool optionsChanged = applyOptions();
        const bool stackChanged = followStack();
        const bool due = !rebuild_ && !pbTimerScheduled(rebuildTimer_);
        if (optionsChanged || stackChanged || due) {
            pbTimerUnschedule(rebuildTimer_);
            rebuild_.emplace(appliedOptions_, stack_, signalable_, trace_.anchor());
        }
        if (rebuild_ && rebuild_->advance()) {
            permits_ = rebuild_->finish();
            rebuild_.reset();
            pbTimerScheduleCapped(rebuildTimer_, inFilterOptionsRebuildInterval(appliedOptions_));
        }
    }

    bool applyOptions() {
        if (appliedOptions_ == options_) {
            return false;
        }
        appliedOptions_ = options_;
        trace_.configuration(inFilterOptionsStore(options_, false));
        csObjectObserverConfigure(stackObserver_, Ref(inFilterOptionsStackName(options_)),
                                  Ref(inFilterOptionsStack(options_)).obj());
        return true;
    }

    bool followStack() {
        csObjectObserverUpdateAddSignalable(stackObserver_, signalable_);
        const Ref stack = pb::as<InStack>(csObjectObserverObject(stackObserver_));
        if (stack == stack_) {
            return false;
        }
        stack_ = stack;
        const Ref anchor = trace_.anchor("inFilterInStack");
        if (stack_) {
            inStackTraceCompleteAnchor(stack_, anchor);
        }
        return true;
    }

    const tr::Stream trace_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbTimer> rebuildTimer_;
    const Ref<CsObjectObserver> stackObserver_ = csObjectObserverCreateWithRequiredSort(inStackSort());

    const Ref<PbRegion> region_ = pbRegionCreate();
    Ref<InFilterOptions> options_;
    Ref<InFilterOptions> appliedOptions_;
    Ref<InStack> stack_;
    std::vector<in::Permit> permits_;
    std::optional<in::FilterRebuild> rebuild_;
};

}  // namespace

struct InFilter : pb::Object<InFilter> {
    Ref<FilterImp> imp;

    ~InFilter() { imp->halt(); }
};
PB_DEFINE_CLASS(InFilter, inFilter, IN_FILTER);

namespace {

constinit cs::SortBackend<InFilter, inFilterCreate, inFilterOptions, inFilterSetOptions, inFilterOptionsRestore,
                          inFilterOptionsStore, inFilterTraceCompleteAnchor>
    sortBackend;

}  // namespace

PB_DEFINE_COMPONENT(in___FilterCs, sortBackend);

PB_NEW(InFilter) inFilterCreate(InFilterOptions* options, TrAnchor* anchor) {
    PB_ASSERT(options);
    const Ref imp = pb::make<FilterImp>(options, anchor);
    imp->start();
    return pb::make<InFilter>(imp);
}

void inFilterTraceCompleteAnchor(InFilter* filter, TrAnchor* anchor) {
    PB_ASSERT(filter);
    filter->imp->trace().complete(anchor);
}

PB_NEW(InFilterOptions) inFilterOptions(InFilter* filter) {
    PB_ASSERT(filter);
    return filter->imp->options();
}

void inFilterSetOptions(InFilter* filter, InFilterOptions* options) {
    PB_ASSERT(filter);
    PB_ASSERT(options);
    filter->imp->setOptions(options);
}

bool inFilterCheck(InFilter* filter, InAddress* address) {
    PB_ASSERT(filter);
    PB_ASSERT(address);
    return filter->imp->check(address);
}

bool inFilterCheckTcpAddress(InFilter* filter, InTcpAddress* tcpAddress) {
    return inFilterCheck(filter, Ref(inTcpAddressAddress(tcpAddress)));
}

bool inFilterCheckUdpAddress(InFilter* filter, InUdpAddress* udpAddress) {
    return inFilterCheck(filter, Ref(inUdpAddressAddress(udpAddress)));
}
