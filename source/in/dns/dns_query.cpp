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

PB_NEW(InDnsQueryAddresses) inDnsQueryAddressesCreate(InStack* stack, PbString* domainName, TrAnchor* anchor) {
    return pb::make<InDnsQueryAddresses>(stack, domainName, anchor);
}

void inDnsQueryAddressesTraceCompleteAnchor(InDnsQueryAddresses* query, TrAnchor* anchor) {
    lookupOf(query).trace().complete(anchor);
}

PB_NEW(InStack) inDnsQueryAddressesStack(InDnsQueryAddresses* query) {
    PB_ASSERT(query);
    return query->stack;
}

PB_NEW(PbString) inDnsQueryAddressesDomainName(InDnsQueryAddresses* query) {
    return lookupOf(query).key();
}

bool inDnsQueryAddressesEnd(InDnsQueryAddresses* query) {
    return lookupOf(query).ended();
}

void inDnsQueryAddressesEndAddSignalable(InDnsQueryAddresses* query, PbSignalable* signalable) {
    pbSignalAddSignalable(lookupOf(query).endSignal(), signalable);
}

void inDnsQueryAddressesEndDelSignalable(InDnsQueryAddresses* query, PbSignalable* signalable) {
    pbSignalDelSignalable(lookupOf(query).endSignal(), signalable);
}

bool inDnsQueryAddressesError(InDnsQueryAddresses* query) {
    return lookupOf(query).failed();
}

void inDnsQueryAddressesErrorAddSignalable(InDnsQueryAddresses* query, PbSignalable* signalable) {
    pbSignalAddSignalable(lookupOf(query).errorSignal(), signalable);
}

void inDnsQueryAddressesErrorDelSignalable(InDnsQueryAddresses* query, PbSignalable* signalable) {
    pbSignalDelSignalable(lookupOf(query).errorSignal(), signalable);
}

PB_NEW(PbVector) inDnsQueryAddressesAddressesVector(InDnsQueryAddresses* query) {
    return lookupOf(query).results();
}

int64_t inDnsQueryAddressesAddressesLength(InDnsQueryAddresses* query) {
    return pbVectorLength(resultsOrEmpty(lookupOf(query)));
}

PB_NEW(InAddress) inDnsQueryAddressesAddressAt(InDnsQueryAddresses* query, int64_t index) {
    return pb::as<InAddress>(pbVectorObjAt(resultsOrEmpty(lookupOf(query)), index));
}

PB_NEW(InDnsQueryDomainNames) inDnsQueryDomainNamesCreate(InStack* stack, InAddress* address, TrAnchor* anchor) {
    return pb::make<InDnsQueryDomainNames>(stack, address, anchor);
}

void inDnsQueryDomainNamesTraceCompleteAnchor(InDnsQueryDomainNames* query, TrAnchor* anchor) {
    lookupOf(query).trace().complete(anchor);
}

PB_NEW(InStack) inDnsQueryDomainNamesStack(InDnsQueryDomainNames* query) {
    PB_ASSERT(query);
    return query->stack;
}

PB_NEW(InAddress) inDnsQueryDomainNamesAddress(InDnsQueryDomainNames* query) {
    return lookupOf(query).key();
}

bool inDnsQueryDomainNamesEnd(InDnsQueryDomainNames* query) {
    return lookupOf(query).ended();
}

void inDnsQueryDomainNamesEndAddSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable) {
    pbSignalAddSignalable(lookupOf(query).endSignal(), signalable);
}

void inDnsQueryDomainNamesEndDelSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable) {
    pbSignalDelSignalable(lookupOf(query).endSignal(), signalable);
}

bool inDnsQueryDomainNamesError(InDnsQueryDomainNames* query) {
    return lookupOf(query).failed();
}

void inDnsQueryDomainNamesErrorAddSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable) {
    pbSignalAddSignalable(lookupOf(query).errorSignal(), signalable);
}

void inDnsQueryDomainNamesErrorDelSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable) {
    pbSignalDelSignalable(lookupOf(query).errorSignal(), signalable);
}

PB_NEW(PbVector) inDnsQueryDomainNamesDomainNamesVector(InDnsQueryDomainNames* query) {
    return lookupOf(query).results();
}

int64_t inDnsQueryDomainNamesDomainNamesLength(InDnsQueryDomainNames* query) {
    return pbVectorLength(resultsOrEmpty(lookupOf(query)));
}

PB_NEW(PbString) inDnsQueryDomainNamesDomainNameAt(InDnsQueryDomainNames* query, int64_t index) {
    return pb::as<PbString>(pbVectorObjAt(resultsOrEmpty(lookupOf(query)), index));
}

PB_NEW(InDnsQuerySrv) inDnsQuerySrvCreate(InStack* stack, PbString* service, TrAnchor* anchor) {
    return pb::make<InDnsQuerySrv>(stack, service, anchor);
}

void inDnsQuerySrvTraceCompleteAnchor(InDnsQuerySrv* query, TrAnchor* anchor) {
    lookupOf(query).trace().complete(anchor);
}

PB_NEW(InStack) inDnsQuerySrvStack(InDnsQuerySrv* query) {
    PB_ASSERT(query);
    return query->stack;
}

PB_NEW(PbString) inDnsQuerySrvService(InDnsQuerySrv* query) {
    return lookupOf(query).key();
}

bool inDnsQuerySrvEnd(InDnsQuerySrv* query) {
    return lookupOf(query).ended();
}

void inDnsQuerySrvEndAddSignalable(InDnsQuerySrv* query, PbSignalable* signalable) {
    pbSignalAddSignalable(lookupOf(query).endSignal(), signalable);
}

void inDnsQuerySrvEndDelSignalable(InDnsQuerySrv* query, PbSignalable* signalable) {
    pbSignalDelSignalable(lookupOf(query).endSignal(), signalable);
}

bool inDnsQuerySrvError(InDnsQuerySrv* query) {
    return lookupOf(query).failed();
}

void inDnsQuerySrvErrorAddSignalable(InDnsQuerySrv* query, PbSignalable* signalable) {
    pbSignalAddSignalable(lookupOf(query).errorSignal(), signalable);
}

void inDnsQuerySrvErrorDelSignalable(InDnsQuerySrv* query, PbSignalable* signalable) {
    pbSignalDelSignalable(lookupOf(query).errorSignal(), signalable);
}

PB_NEW(PbVector) inDnsQuerySrvDataInSrvsVector(InDnsQuerySrv* query) {
    return lookupOf(query).results();
}

int64_t inDnsQuerySrvDataInSrvsLength(InDnsQuerySrv* query) {
    return pbVectorLength(resultsOrEmpty(lookupOf(query)));
}

PB_NEW(InDnsDataInSrv) inDnsQuerySrvDataInSrvAt(InDnsQuerySrv* query, int64_t index) {
    return pb::as<InDnsDataInSrv>(pbVectorObjAt(resultsOrEmpty(lookupOf(query)), index));
}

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
