#pragma once

#include <variant>

#include "dns/lookup.hpp"

namespace in {

using AnyLookup = std::variant<Ref<Lookup<ForwardKind>>, Ref<Lookup<ReverseKind>>, Ref<Lookup<ServiceKind>>>;

/// Returns at once. The system's resolver blocks, so it is asked on threads that do nothing else; the first that is
/// free ends the lookup.
void resolveInBackground(AnyLookup lookup);

}  // namespace in
