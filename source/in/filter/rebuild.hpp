/// Turning a filter's entries into the addresses that they permit.
#pragma once

#include <in/in_dns_query_addresses.h>
#include <in/in_dns_query_srv.h>
#include <in/in_filter_options.h>
#include <pb/cxx/object.hpp>
#include <tr/cxx/stream.hpp>

#include <map>
#include <vector>

namespace in {

struct Permit {
    Ref<InAddress> address;
    int64_t matchingBits;  ///< -1 for all.

    bool covers(InAddress* tested) const;
};

/// One pass over the entries. Destroying it abandons its lookups.
class FilterRebuild {
public:
    /// Without a stack nothing is looked up. The signalable is woken whenever a lookup ends.
    FilterRebuild(InFilterOptions* options, InStack* stack, PbSignalable* signalable, TrAnchor* anchor);

    /// Takes in the lookups that have ended; true once none is left.
    bool advance();
    std::vector<Permit> finish() const;

private:
    template <class Query>
    struct Lookup {
        Ref<Query> query;
        Ref<InFilterEntry> entry;
    };

    void begin(InFilterEntry* entry);
    void lookUpAddresses(InFilterEntry* entry, PbString* domainName);
    void lookUpService(InFilterEntry* entry, PbString* service);
    bool consume(const Lookup<InDnsQuerySrv>& lookup);
    bool consume(const Lookup<InDnsQueryAddresses>& lookup);
    void permit(InFilterEntry* entry, InAddress* address);

    tr::Stream trace_;
    Ref<InStack> stack_;
    Ref<PbSignalable> signalable_;
    std::vector<Lookup<InDnsQuerySrv>> serviceLookups_;
    std::vector<Lookup<InDnsQueryAddresses>> addressLookups_;
    std::map<Ref<PbString>, Permit, pb::ObjectOrder> permitsByText_;
};

}  // namespace in
