#pragma once

#include <map>
#include <vector>

#include "base/expiring_set.hpp"
#include "dns/lookup.hpp"
#include "imp/dns_resolver.hpp"

namespace in {

/// A stack's lookups of one kind, from their start until their outcome expires. The stack's monitor guards it.
template <class Kind>
class LookupCache {
public:
    using Key = typename Kind::Key;

    Ref<Lookup<Kind>> find(Key* key) const {
        const auto found = lookups_.find(key);
        return found != lookups_.end() ? found->second : nullptr;
    }

    Ref<Lookup<Kind>> add(Key* key) {
        Ref lookup = pb::make<Lookup<Kind>>(key);
        lookups_.emplace(key, lookup);
        pending_.push_back(lookup);
        return lookup;
    }

    /// Starts the lifetime of the outcomes that have come in, and forgets those that have had theirs.
    void age(InDnsOptions* options) {
        std::erase_if(pending_, [&](const Ref<Lookup<Kind>>& lookup) {
            if (!lookup->ended()) {
                return false;
            }
            const auto lifetime = lookup->failed() ? inDnsOptionsNegativeCacheTimeout : inDnsOptionsCacheTimeout;
            ended_.keep(lookup->key(), lifetime(options));
            return true;
        });
        while (const Ref expired = ended_.takeExpired()) {
            lookups_.erase(expired);
        }
    }

    int64_t nextDeadline() const { return ended_.nextDeadline(); }

    /// Forgets everything, and ends the pending lookups with an error. Those that wait for the resolver go from its
    /// queue, so that nothing of them is kept for a stack that asks no more.
    void flush() {
        for (const Ref<Lookup<Kind>>& lookup : pending_) {
            lookup->fail();
        }
        if (!pending_.empty()) {
            dropEndedLookups();
        }
        pending_.clear();
        ended_.clear();
        lookups_.clear();
    }

    void flushIfSwitched(InDnsOptions* before, InDnsOptions* after) {
        if (Kind::disabled(before) != Kind::disabled(after)) {
            flush();
        }
    }

private:
    // Each of the lookups is either pending or ended.
    std::map<Ref<Key>, Ref<Lookup<Kind>>, pb::ObjectOrder> lookups_;
    std::vector<Ref<Lookup<Kind>>> pending_;
    ExpiringSet<Key> ended_;
};

}  // namespace in
