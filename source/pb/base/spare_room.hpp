/// How much room strings and buffers keep beside their content.
#pragma once

#include <algorithm>
#include <type_traits>

namespace pb {

/// The room on one side of a content that has outgrown its block. Being in proportion to the length, it keeps the
/// average cost of a change at either end constant, however small the pieces in which a peer sends a long message.
template <class Count>
constexpr Count spareRoom(std::type_identity_t<Count> least, Count length) {
    return std::max(least, length / 4);
}

/// Whether deletions have left so much room on one side that moving the content to a smaller block pays.
template <class Count>
constexpr bool isWasteful(Count room, std::type_identity_t<Count> least, Count length) {
    return room > 2 * spareRoom(least, length);
}

}  // namespace pb
