#pragma once

#include <in/in_address.h>
#include <in/in_network.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <algorithm>
#include <map>

namespace in {

/// What the NW stacks that apply their options claim of one link: their addresses, and that it be up. A stack that
/// takes options back leaves what another one claims. Each holds the claims while it changes the link, so that a
/// stack that goes cannot undo what one that comes has just found there or put there.
class LinkClaims {
    struct Claim {
        Ref<InAddress> address;
        Ref<InNetwork> network;
        bool up;
    };
    using ByStack = std::map<const void*, Claim>;

public:
    /// The claims, and no other stack's change of the link, until the scope ends.
    class Held {
    public:
        explicit Held(LinkClaims& claims) : guard_(&claims.lock_), byStack_(claims.byStack_) {}

        void set(const void* stack, InAddress* address, InNetwork* network, bool up) {
            byStack_.insert_or_assign(stack, Claim{address, network, up});
        }
        void drop(const void* stack) { byStack_.erase(stack); }

        bool claimsUp() const {
            return std::ranges::any_of(byStack_, [](const auto& entry) { return entry.second.up; });
        }
        /// With the same network, which gives the prefix length.
        bool claims(InAddress* address, InNetwork* network) const {
            return std::ranges::any_of(byStack_, [&](const auto& entry) {
                return pb::equal(entry.second.address, address) && pb::equal(entry.second.network, network);
            });
        }

    private:
        const pb::LockGuard guard_;
        ByStack& byStack_;
    };

private:
    pb::Lock lock_;
    ByStack byStack_;
};

}  // namespace in
