#pragma once

#include <variant>

#include "dns/lookup.hpp"

namespace in {

using AnyLookup = std::variant<Ref<Lookup<ForwardKind>>, Ref<Lookup<ReverseKind>>, Ref<Lookup<ServiceKind>>>;

/// Returns at once. The system's resolver blocks, so it is asked on threads that do nothing else; the first that is
/// free ends the lookup. While none is free, the lookup waits in turn. A name longer than a query can carry fails at
/// once, and a lookup that has ended is let go.
void resolveInBackground(AnyLookup lookup);

/// Forgets the waiting lookups that have ended meanwhile, such as those of a stack that has gone, with their names.
void dropEndedLookups();

}  // namespace in
