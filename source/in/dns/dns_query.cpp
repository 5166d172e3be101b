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

    using Key = typename Kind::Key;
    using Result = typename Kind::Result;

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

struct InDnsQueryAddresses : pb::Object<InDnsQueryAddresses>, in::Query<ForwardKind> {
    using Query::Query;
};
PB_DEFINE_CLASS(InDnsQueryAddresses, inDnsQueryAddresses, IN_DNS_QUERY_ADDRESSES);

struct InDnsQueryDomainNames : pb::Object<InDnsQueryDomainNames>, in::Query<ReverseKind> {
    using Query::Query;
};
PB_DEFINE_CLASS(InDnsQueryDomainNames, inDnsQueryDomainNames, IN_DNS_QUERY_DOMAIN_NAMES);

struct InDnsQuerySrv : pb::Object<InDnsQuerySrv>, in::Query<ServiceKind> {
    using Query::Query;
};
PB_DEFINE_CLASS(InDnsQuerySrv, inDnsQuerySrv, IN_DNS_QUERY_SRV);

/// A query's creation, the completion of its trace, its stack and its key.
#define DEFINE_QUERY(Type, create, traceCompleteAnchor, stackOf, keyOf)     \
    PB_NEW(Type) create(InStack* stack, Type::Key* key, TrAnchor* anchor) { \
        return pb::make<Type>(stack, key, anchor);                          \
    }                                                                       \
    void traceCompleteAnchor(Type* query, TrAnchor* anchor) {               \
        lookupOf(query).trace().complete(anchor);                           \
    }                                                                       \
    PB_NEW(InStack) stackOf(Type* query) {                                  \
        PB_ASSERT(query);                                                   \
        return query->stack;                                                \
    }                                                                       \
    PB_NEW(Type::Key) keyOf(Type* query) {                                  \
        return lookupOf(query).key();                                       \
    }                                                                       \
    static_assert(true, "wants a semicolon")

/// Whether an event of a query has happened, and the registrations with the signal that tells it.
#define DEFINE_QUERY_EVENT(Type, event, addSignalable, delSignalable, happened, signal) \
    bool event(Type* query) {                                                           \
        return lookupOf(query).happened();                                              \
    }                                                                                   \
    void addSignalable(Type* query, PbSignalable* signalable) {                         \
        pbSignalAddSignalable(lookupOf(query).signal(), signalable);                    \
    }                                                                                   \
    void delSignalable(Type* query, PbSignalable* signalable) {                         \
        pbSignalDelSignalable(lookupOf(query).signal(), signalable);                    \
    }                                                                                   \
    static_assert(true, "wants a semicolon")

/// A query's results as a vector, their number, and one of them.
#define DEFINE_QUERY_RESULTS(Type, resultsVector, resultsLength, resultAt)                  \
    PB_NEW(PbVector) resultsVector(Type* query) {                                           \
        return lookupOf(query).results();                                                   \
    }                                                                                       \
    int64_t resultsLength(Type* query) {                                                    \
        return pbVectorLength(resultsOrEmpty(lookupOf(query)));                             \
    }                                                                                       \
    PB_NEW(Type::Result) resultAt(Type* query, int64_t index) {                             \
        return pb::as<Type::Result>(pbVectorObjAt(resultsOrEmpty(lookupOf(query)), index)); \
    }                                                                                       \
    static_assert(true, "wants a semicolon")

// clang-format off
DEFINE_QUERY(InDnsQueryAddresses, inDnsQueryAddressesCreate, inDnsQueryAddressesTraceCompleteAnchor, inDnsQueryAddressesStack, inDnsQueryAddressesDomainName);
DEFINE_QUERY_EVENT(InDnsQueryAddresses, inDnsQueryAddressesEnd, inDnsQueryAddressesEndAddSignalable, inDnsQueryAddressesEndDelSignalable, ended, endSignal);
DEFINE_QUERY_EVENT(InDnsQueryAddresses, inDnsQueryAddressesError, inDnsQueryAddressesErrorAddSignalable, inDnsQueryAddressesErrorDelSignalable, failed, errorSignal);
DEFINE_QUERY_RESULTS(InDnsQueryAddresses, inDnsQueryAddressesAddressesVector, inDnsQueryAddressesAddressesLength, inDnsQueryAddressesAddressAt);
DEFINE_QUERY(InDnsQueryDomainNames, inDnsQueryDomainNamesCreate, inDnsQueryDomainNamesTraceCompleteAnchor, inDnsQueryDomainNamesStack, inDnsQueryDomainNamesAddress);
DEFINE_QUERY_EVENT(InDnsQueryDomainNames, inDnsQueryDomainNamesEnd, inDnsQueryDomainNamesEndAddSignalable, inDnsQueryDomainNamesEndDelSignalable, ended, endSignal);
DEFINE_QUERY_EVENT(InDnsQueryDomainNames, inDnsQueryDomainNamesError, inDnsQueryDomainNamesErrorAddSignalable, inDnsQueryDomainNamesErrorDelSignalable, failed, errorSignal);
DEFINE_QUERY_RESULTS(InDnsQueryDomainNames, inDnsQueryDomainNamesDomainNamesVector, inDnsQueryDomainNamesDomainNamesLength, inDnsQueryDomainNamesDomainNameAt);
DEFINE_QUERY(InDnsQuerySrv, inDnsQuerySrvCreate, inDnsQuerySrvTraceCompleteAnchor, inDnsQuerySrvStack, inDnsQuerySrvService);
DEFINE_QUERY_EVENT(InDnsQuerySrv, inDnsQuerySrvEnd, inDnsQuerySrvEndAddSignalable, inDnsQuerySrvEndDelSignalable, ended, endSignal);
DEFINE_QUERY_EVENT(InDnsQuerySrv, inDnsQuerySrvError, inDnsQuerySrvErrorAddSignalable, inDnsQuerySrvErrorDelSignalable, failed, errorSignal);
DEFINE_QUERY_RESULTS(InDnsQuerySrv, inDnsQuerySrvDataInSrvsVector, inDnsQuerySrvDataInSrvsLength, inDnsQuerySrvDataInSrvAt);
// clang-format on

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
