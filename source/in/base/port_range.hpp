/// What TCP and UDP port ranges share, which is everything but their names.
#pragma once

#include <pb/pb_random.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

#include <algorithm>

namespace in {

// The count is kept as given, even if it is 0 or runs past port 65535; lastPort does the cutting,
// and contains and search build on it.
struct PortRange {
    int64_t firstPort;
    int64_t count;

    // With firstPort 65530 and count 10 the sum gives 65539, so the answer is 65535. A count of 0
    // gives firstPort - 1, which leaves the range empty for contains and search.
    int64_t lastPort() const { return std::min<int64_t>(firstPort + count - 1, 65535); }
    bool contains(int64_t port) const { return port >= firstPort && port <= lastPort(); }

    /// Offers each port once, from a random one on and round the end, until the function answers true.
    bool search(std::predicate<int64_t> auto found) const {
        const int64_t size = lastPort() - firstPort + 1;
        // An empty range has no offset to draw, and the loop below then does not run.
        const int64_t start = size > 0 ? pbRandomNonNegativeIntRange(0, size - 1) : 0;
        for (int64_t step = 0; step < size; ++step) {
            // For ports 5000 to 5003 and a start of 2, the order is 5002, 5003, 5000, 5001.
            if (found(firstPort + (start + step) % size)) {
                return true;
            }
        }
        return false;
    }

    // Each number is checked against its own bounds only: 65000 with a count of 1000 is restored
    // as it stands, and lastPort ends it at 65535. If either number is missing, there is no range.
    static std::optional<PortRange> restore(PbStore* store) {
        PB_ASSERT(store);
        const std::optional firstPort = pb::readInt(store, "firstPort", 1, 65535);
        const std::optional count = pb::readInt(store, "count", 0, 65535);
        return firstPort && count ? std::optional(PortRange{*firstPort, *count}) : std::nullopt;
    }

    PB_NEW(PbStore) store() const {
        Ref store = pbStoreCreate();
        pb::put(store, "firstPort", firstPort);
        pb::put(store, "count", count);
        return store;
    }

    PB_NEW(PbString) toString() const { return pb::format("firstPort=%i, count=%i", firstPort, count); }

    // The first port decides, then the count as stored. So 65535 with count 1 and 65535 with count
    // 2 differ, although both contain just that one port.
    int64_t compare(const PortRange& other) const {
        return pb::compareBy(*this, other, &PortRange::firstPort, &PortRange::count);
    }
};

}  // namespace in

/// A port range's copy and its stored form.
#define IN_DEFINE_PORT_RANGE(Type, createFrom, storeOf, tryRestore) \
    PB_NEW(Type) createFrom(Type* source) {                         \
        return pb::copy(source);                                    \
    }                                                               \
    PB_NEW(PbStore) storeOf(Type* range) {                          \
        PB_ASSERT(range);                                           \
        return range->store();                                      \
    }                                                               \
    PB_NEW(Type) tryRestore(PbStore* store) {                       \
        const std::optional range = in::PortRange::restore(store);  \
        return range ? pb::make<Type>(*range) : nullptr;            \
    }                                                               \
    static_assert(true, "wants a semicolon")
