#pragma once

#include <in/in_stack.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <optional>
#include <tuple>

#include "base/expiring_set.hpp"
#include "dns/lookup_cache.hpp"
#include "imp/dns_resolver.hpp"

namespace in {

/// Its monitor comes before those of the interface table, the interfaces and the lookups.
class StackImp : public pb::Object<StackImp> {
public:
    static constexpr char sortName[] = "IN___STACK_IMP";

    struct Configuration {
        Ref<InOptions> options;  ///< As last set; the rest may not follow them yet.
        Ref<InAddress> address;
        Ref<InNwInterface> primaryInterface;
        Ref<PbVector> interfaces = pbVectorCreate();
        bool up = false;
    };

    StackImp(InOptions* options, TrAnchor* anchor);
    ~StackImp();

    void start();
    void halt();

    const tr::Stream& trace() const { return trace_; }
    Ref<CsStatus> status() const { return csStatusReporterStatus(reporter_); }
    void addToUpdate(PbSignalable* signalable);
    void delFromUpdate(PbSignalable* signalable);

    Configuration configuration() const;
    void setOptions(InOptions* options);

    void blacklist(InTcpAddress* peer);
    bool isBlacklisted(InTcpAddress* peer) const;

    /// The pending or cached lookup for the key, or else a new one. The anchor may be null.
    template <class Kind>
    Ref<Lookup<Kind>> lookup(typename Kind::Key* key, TrAnchor* anchor);

private:
    void evaluate();
    void applyOptions();
    void setAddress(InAddress* address);
    void setInterfaces(InNwInterface* primaryInterface, PbVector* interfaces);
    void traceInterfaces();
    void updateUp();
    void expire();

    template <class Function>
    void forEachCache(Function function) {
        std::apply([&](auto&... cache) { (function(cache), ...); }, caches_);
    }

    const tr::Stream trace_;
    const Ref<CsStatusReporter> reporter_ = csStatusReporterCreate(trace_.anchor());
    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbTimer> timer_;

    Ref<PbSignal> update_ = pbSignalCreate();
    Configuration current_;
    Ref<InOptions> appliedOptions_;
    Ref<InDnsOptions> appliedDnsOptions_;
    std::optional<tr::Stream> interfacesTrace_;  ///< Links to the interfaces of the moment, for as long as they last.
    ExpiringSet<InTcpAddress> blacklist_;
    std::tuple<LookupCache<ForwardKind>, LookupCache<ReverseKind>, LookupCache<ServiceKind>> caches_;
};

template <class Kind>
Ref<Lookup<Kind>> StackImp::lookup(typename Kind::Key* key, TrAnchor* anchor) {
    Kind::check(key);
    pb::MonitorGuard guard(monitor_);
    auto& cache = std::get<LookupCache<Kind>>(caches_);
    const Ref shared = cache.find(key);
    const Ref lookup = shared ? shared : cache.add(key);
    if (anchor) {
        lookup->trace().complete(anchor);
    }
    if (shared) {
        return lookup;
    }

    pbSignalAddSignalable(lookup->endSignal(), signalable_);
    if (Kind::disabled(appliedDnsOptions_)) {
        lookup->fail();
    } else {
        guard.leave();
        resolveInBackground(lookup);
    }
    return lookup;
}

/// What stands behind a stack.
StackImp& impOf(InStack* stack);

}  // namespace in
