/// The three kinds of DNS lookup, and the one class that serves them.
#pragma once

#include <in/in_address.h>
#include <in/in_dns_data_in_srv.h>
#include <in/in_dns_idna.h>
#include <in/in_dns_options.h>
#include <pb/pb_signal.h>
#include <pb/pb_store.h>
#include <pb/cxx/monitor.hpp>
#include <pb/cxx/vector.hpp>
#include <tr/cxx/stream.hpp>

namespace in {

struct ForwardKind {
    using Key = PbString;
    using Result = InAddress;
    static constexpr const char* sortName = "IN___DNS_QUERY_ADDRESSES_IMP";
    static constexpr const char* keyProperty = "inDnsDomainName";
    static constexpr const char* resultsProperty = "inDnsAddresses";
    static constexpr auto disabled = inDnsOptionsDisableQueryAddresses;

    static void check(PbString* domainName) {
        PB_ASSERT_AS(inDnsIdnaDomainNameOk(domainName), "inDnsIdnaDomainNameOk( domainName )");
    }
};

struct ReverseKind {
    using Key = InAddress;
    using Result = PbString;
    static constexpr const char* sortName = "IN___DNS_QUERY_DOMAIN_NAMES_IMP";
    static constexpr const char* keyProperty = "inDnsAddress";
    static constexpr const char* resultsProperty = "inDnsDomainNames";
    static constexpr auto disabled = inDnsOptionsDisableQueryDomainNames;

    static void check(InAddress* address) { PB_ASSERT(address); }
};

struct ServiceKind {
    using Key = PbString;
    using Result = InDnsDataInSrv;
    static constexpr const char* sortName = "IN___DNS_QUERY_SRV_IMP";
    static constexpr const char* keyProperty = "inDnsService";
    static constexpr const char* resultsProperty = "inDnsSrvs";
    static constexpr auto disabled = inDnsOptionsDisableQuerySrv;

    static void check(PbString* service) {
        PB_ASSERT_AS(inDnsIdnaDomainNameOk(service), "inDnsIdnaDomainNameOk( service )");
    }
};

/// What all queries for one key on one stack share. It ends once, with results or with an error: the resolver and
/// the stack may both try, and the first one counts. It never calls the stack, whose monitor comes before its own.
template <class Kind>
class Lookup : public pb::Object<Lookup<Kind>> {
public:
    using Key = typename Kind::Key;
    static constexpr const char* sortName = Kind::sortName;

    explicit Lookup(Key* key) : key_(key) { trace_.property(Kind::keyProperty, "%o", key); }

    Key* key() const { return key_; }
    const tr::Stream& trace() const { return trace_; }

    /// For registering only. Whoever was woken asks `ended` and `failed`, which never show half an ending.
    PbSignal* endSignal() const { return end_; }
    PbSignal* errorSignal() const { return error_; }

    bool ended() const {
        const pb::MonitorGuard guard(monitor_);
        return pbSignalAsserted(end_);
    }

    bool failed() const {
        const pb::MonitorGuard guard(monitor_);
        return pbSignalAsserted(error_);
    }

    /// Null while pending and after an error.
    Ref<PbVector> results() const {
        const pb::MonitorGuard guard(monitor_);
        return results_;
    }

    void succeed(PbVector* results) {
        const pb::MonitorGuard guard(monitor_);
        if (pbSignalAsserted(end_)) {
            return;
        }
        results_ = results;
        if (tr::recording()) {
            trace_.property(Kind::resultsProperty, resultTexts());
        }
        trStreamSetPropertyCstrBool(trace_, "inDnsError", -1, false);
        pbSignalAssert(end_);
    }

    void fail() {
        const pb::MonitorGuard guard(monitor_);
        if (pbSignalAsserted(end_)) {
            return;
        }
        trStreamSetNotable(trace_);
        trStreamSetPropertyCstrBool(trace_, "inDnsError", -1, true);
        pbSignalAssert(end_);
        pbSignalAssert(error_);
    }

private:
    Ref<PbStore> resultTexts() const {
        Ref texts = pbStoreCreateArray();
        for (PbObj* result : pb::elements(results_)) {
            pbStoreAppendValue(texts.slot(), Ref(pbObjToString(result)));
        }
        return texts;
    }

    const tr::Stream trace_{sortName};
    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    const Ref<Key> key_;
    const Ref<PbSignal> end_ = pbSignalCreate();
    const Ref<PbSignal> error_ = pbSignalCreate();
    Ref<PbVector> results_;
};

}  // namespace in
