#include <in/in_dns_query.h>

#include <in/in_dns_query_addresses.h>
#include <in/in_dns_query_domain_names.h>
#include <in/in_dns_query_srv.h>
#include <pb/pb_barrier.h>

#include "base/stack_imp.hpp"

using in::ForwardKind;
using in::ReverseKind;
using in::ServiceKind;

namespace in {

/// The members of a query.
template <class Kind>
struct Query {
    Query(InStack* onStack, typename Kind::Key* key, TrAnchor* anchor)
        : stack(onStack), lookup(impOf(onStack).lookup<Kind>(key, anchor)) {}

    const Ref<InStack> stack;
    const Ref<Lookup<Kind>> lookup;
};

}  // namespace in

namespace {

template <class Kind>
in::Lookup<Kind>& lookupOf(const in::Query<Kind>* query) {
    PB_ASSERT(query);
    return *query->lookup;
}

template <class Kind>
Ref<PbVector> resultsOrEmpty(const in::Lookup<Kind>& lookup) {
    const Ref results = lookup.results();
    return results ? results : Ref(pbVectorCreate());
}

template <class Kind>
Ref<PbVector> awaitResults(InStack* stack, typename Kind::Key* key, PbSignal* abortSignal, TrAnchor* anchor) {
    const Ref lookup = in::impOf(stack).lookup<Kind>(key, anchor);
    const Ref dnsOptions = inOptionsDnsOptions(Ref(inStackOptions(stack)));

    const Ref barrier = pbBarrierCreate(true);
    pbSignalAddBarrier(lookup->endSignal(), barrier);
    if (abortSignal) {
        pbSignalAddBarrier(abortSignal, barrier);
    }
    pbBarrierPassTimed(barrier, inDnsOptionsMaxBlockDuration(dnsOptions));
    pbSignalDelBarrier(lookup->endSignal(), barrier);
    if (abortSignal) {
        pbSignalDelBarrier(abortSignal, barrier);
    }
    return resultsOrEmpty(*lookup);
}

int64_t closeness(InAddress* remote, InAddress* local) {
    constexpr int64_t sameVersionBonus = 1000;
    return inAddressMatchingBits(remote, local) +
           (inAddressVersion(remote) == inAddressVersion(local) ? sameVersionBonus : 0);
}

Ref<InAddress> bestAddress(InStack* stack, PbVector* addresses) {
    const Ref local = inStackAddress(stack);
    InAddress* best = nullptr;
    for (InAddress* address : pb::elements<InAddress>(addresses)) {
        if (!best || (local && closeness(address, local) > closeness(best, local))) {
            best = address;
        }
    }
    return best;
}

}  // namespace

/// Defines a query class, given the words with which its functions name the key and a result.
#define DEFINE_QUERY(Name, SORT, Kind, KeyWord, ResultWord, ResultsWord)                                  \
    struct InDnsQuery##Name : pb::Object<InDnsQuery##Name>, in::Query<Kind> {                             \
        using Query::Query;                                                                               \
    };                                                                                                    \
    PB_NEW(InDnsQuery##Name) inDnsQuery##Name##Create(InStack* stack, Kind::Key* key, TrAnchor* anchor) { \
        return pb::make<InDnsQuery##Name>(stack, key, anchor);                                            \
    }                                                                                                     \
    void inDnsQuery##Name##TraceCompleteAnchor(InDnsQuery##Name* query, TrAnchor* anchor) {               \
        lookupOf(query).trace().complete(anchor);                                                         \
    }                                                                                                     \
    PB_NEW(InStack) inDnsQuery##Name##Stack(InDnsQuery##Name* query) {                                    \
        PB_ASSERT(query);                                                                                 \
        return query->stack;                                                                              \
    }                                                                                                     \
    PB_NEW(Kind::Key) inDnsQuery##Name##KeyWord(InDnsQuery##Name* query) {                                \
        return lookupOf(query).key();                                                                     \
    }                                                                                                     \
    DEFINE_QUERY_SIGNAL(Name, End, ended, endSignal)                                                      \
    DEFINE_QUERY_SIGNAL(Name, Error, failed, errorSignal)                                                 \
    PB_NEW(PbVector) inDnsQuery##Name##ResultsWord##Vector(InDnsQuery##Name* query) {                     \
        return lookupOf(query).results();                                                                 \
    }                                                                                                     \
    int64_t inDnsQuery##Name##ResultsWord##Length(InDnsQuery##Name* query) {                              \
        return pbVectorLength(resultsOrEmpty(lookupOf(query)));                                           \
    }                                                                                                     \
    PB_NEW(Kind::Result) inDnsQuery##Name##ResultWord##At(InDnsQuery##Name* query, int64_t index) {       \
        return pb::as<Kind::Result>(pbVectorObjAt(resultsOrEmpty(lookupOf(query)), index));               \
    }                                                                                                     \
    PB_DEFINE_CLASS(InDnsQuery##Name, inDnsQuery##Name, SORT)

#define DEFINE_QUERY_SIGNAL(Name, Event, happened, signal)                                           \
    bool inDnsQuery##Name##Event(InDnsQuery##Name* query) {                                          \
        return lookupOf(query).happened();                                                           \
    }                                                                                                \
    void inDnsQuery##Name##Event##AddSignalable(InDnsQuery##Name* query, PbSignalable* signalable) { \
        pbSignalAddSignalable(lookupOf(query).signal(), signalable);                                 \
    }                                                                                                \
    void inDnsQuery##Name##Event##DelSignalable(InDnsQuery##Name* query, PbSignalable* signalable) { \
        pbSignalDelSignalable(lookupOf(query).signal(), signalable);                                 \
    }

DEFINE_QUERY(Addresses, IN_DNS_QUERY_ADDRESSES, ForwardKind, DomainName, Address, Addresses);
DEFINE_QUERY(DomainNames, IN_DNS_QUERY_DOMAIN_NAMES, ReverseKind, Address, DomainName, DomainNames);
DEFINE_QUERY(Srv, IN_DNS_QUERY_SRV, ServiceKind, Service, DataInSrv, DataInSrvs);

PB_NEW(InAddress) inDnsQueryAddressesBestAddress(InDnsQueryAddresses* query) {
    const Ref addresses = resultsOrEmpty(lookupOf(query));
    return bestAddress(query->stack, addresses);
}

PB_NEW(InAddress) inDnsQueryAddressForDomainName(InStack* stack, PbString* domainName, PbSignal* abortSignal,
                                                 TrAnchor* anchor) {
    return bestAddress(stack, awaitResults<ForwardKind>(stack, domainName, abortSignal, anchor));
}

PB_NEW(PbVector) inDnsQueryAddressesVectorForDomainName(InStack* stack, PbString* domainName, PbSignal* abortSignal,
                                                        TrAnchor* anchor) {
    return awaitResults<ForwardKind>(stack, domainName, abortSignal, anchor);
}

PB_NEW(PbString) inDnsQueryDomainNameForAddress(InStack* stack, InAddress* address, PbSignal* abortSignal,
                                                TrAnchor* anchor) {
    const Ref names = awaitResults<ReverseKind>(stack, address, abortSignal, anchor);
    return pbVectorLength(names) > 0 ? pb::as<PbString>(pbVectorObjAt(names, 0)) : nullptr;
}

PB_NEW(PbVector) inDnsQueryDomainNamesVectorForAddress(InStack* stack, InAddress* address, PbSignal* abortSignal,
                                                       TrAnchor* anchor) {
    return awaitResults<ReverseKind>(stack, address, abortSignal, anchor);
}

PB_NEW(PbVector) inDnsQuerySrv(InStack* stack, PbString* service, PbSignal* abortSignal, TrAnchor* anchor) {
    return awaitResults<ServiceKind>(stack, service, abortSignal, anchor);
}
