/*
 * Turns filter entries into permits, at once for literal addresses and through asynchronous DNS
 * queries for names. The constructor starts the queries; the owner then calls `advance` after each
 * wake-up until it returns true, and collects the result with `finish`. An SRV answer leads to
 * further address queries, and each address found passes through `permit`, which drops duplicates.
 */
#include "filter/rebuild.hpp"

#include <in/in_dns_idna.h>
#include <pb/pb_store.h>
#include <pb/cxx/vector.hpp>

namespace in {

// Versions are compared first, as bit counts mean something only within one version. With
// `matchingBits` at 24, a match of 24 bits or more is covered and one of 23 is not; 0 covers every
// address of the same version.
bool Permit::covers(InAddress* tested) const {
    if (matchingBits == -1) {
        return inAddressEquals(address, tested);
    }
    return inAddressVersion(address) == inAddressVersion(tested) &&
           inAddressMatchingBits(address, tested) >= matchingBits;
}

FilterRebuild::FilterRebuild(InFilterOptions* options, InStack* stack, PbSignalable* signalable, TrAnchor* anchor)
    : trace_("in___FilterImpRebuild()", anchor), stack_(stack), signalable_(signalable) {
    for (InFilterEntry* entry : pb::elements<InFilterEntry>(inFilterOptionsEntriesVector(options))) {
        begin(entry);
    }
}

// An SRV lookup that is consumed may append to `addressLookups_`, never to the vector being erased
// from. Handling services first lets the second pass and the final test see those additions.
bool FilterRebuild::advance() {
    const auto consumed = [this](const auto& lookup) { return consume(lookup); };
    std::erase_if(serviceLookups_, consumed);
    std::erase_if(addressLookups_, consumed);
    return serviceLookups_.empty() && addressLookups_.empty();
}

// Before `advance` has returned true, this gives just the permits found so far.
std::vector<Permit> FilterRebuild::finish() const {
    std::vector<Permit> permits;
    Ref texts = pbStoreCreateArray();
    for (const auto& [text, permit] : permitsByText_) {
        permits.push_back(permit);
        pbStoreAppendValue(texts.slot(), text);
    }
    trace_.property("inFilterAddresses", texts);
    return permits;
}

// The flags are tested independently, so one entry can yield a literal address and queries too. A
// host that is no address is simply passed over by the first test.
void FilterRebuild::begin(InFilterEntry* entry) {
    const Ref host = inFilterEntryHost(entry);
    const int64_t flags = inFilterEntryFlags(entry);
    if (flags & IN_FILTER_ENTRY_FLAG_ADDRESS) {
        if (const Ref address = inAddressTryCreateFromString(host)) {
            permit(entry, address);
        }
    }
    if (stack_ && (flags & IN_FILTER_ENTRY_FLAG_DNS_QUERY_ADDRESSES)) {
        lookUpAddresses(entry, host);
    }
    if (stack_ && (flags & IN_FILTER_ENTRY_FLAG_DNS_QUERY_SRV)) {
        for (PbString* prefix : pb::elements<PbString>(inFilterEntryDnsSrvPrefixesVector(entry))) {
            // The prefix `_sip._udp` and the host `example.com` give `_sip._udp.example.com`.
            lookUpService(entry, pb::format("%s.%s", prefix, host));
        }
    }
}

// Also reached with SRV targets, which come from DNS answers. A name that fails the check starts
// no query and adds no permit.
void FilterRebuild::lookUpAddresses(InFilterEntry* entry, PbString* domainName) {
    if (inDnsIdnaDomainNameOk(domainName)) {
        const Ref query = inDnsQueryAddressesCreate(stack_, domainName, trace_.anchor());
        inDnsQueryAddressesEndAddSignalable(query, signalable_);
        addressLookups_.push_back({query, entry});
    }
}

void FilterRebuild::lookUpService(InFilterEntry* entry, PbString* service) {
    if (inDnsIdnaDomainNameOk(service)) {
        const Ref query = inDnsQuerySrvCreate(stack_, service, trace_.anchor());
        inDnsQuerySrvEndAddSignalable(query, signalable_);
        serviceLookups_.push_back({query, entry});
    }
}

// False keeps the lookup in its list for the next `advance`. One that ended without records still
// counts as consumed, so a failure cannot hold up the rebuild.
bool FilterRebuild::consume(const Lookup<InDnsQuerySrv>& lookup) {
    if (!inDnsQuerySrvEnd(lookup.query)) {
        return false;
    }
    if (const Ref records = inDnsQuerySrvDataInSrvsVector(lookup.query)) {
        for (InDnsDataInSrv* record : pb::elements<InDnsDataInSrv>(records)) {
            if (const Ref target = inDnsDataInSrvTarget(record)) {
                lookUpAddresses(lookup.entry, target);
            }
        }
    }
    return true;
}

bool FilterRebuild::consume(const Lookup<InDnsQueryAddresses>& lookup) {
    if (!inDnsQueryAddressesEnd(lookup.query)) {
        return false;
    }
    if (const Ref addresses = inDnsQueryAddressesAddressesVector(lookup.query)) {
        for (InAddress* address : pb::elements<InAddress>(addresses)) {
            permit(lookup.entry, address);
        }
    }
    return true;
}

// An entry without an address version accepts both. The key joins address and bit count, so the
// same address found twice with 24 bits is kept once, but with 24 and 32 bits it gives two
// permits.
void FilterRebuild::permit(InFilterEntry* entry, InAddress* address) {
    if (!inFilterEntryHasAddressVersion(entry) || inFilterEntryAddressVersion(entry) == inAddressVersion(address)) {
        const int64_t matchingBits = inFilterEntryAddressMatchingBits(entry);
        permitsByText_.emplace(pb::format("%o/%i", address, matchingBits), Permit{address, matchingBits});
    }
}

}  // namespace in
