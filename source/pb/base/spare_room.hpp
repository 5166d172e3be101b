/// How much room the values keep beside their content: strings, buffers, and through `pb::Slots` vectors,
/// dictionaries and maps.
///
/// An outgrown block is replaced by a larger one that leaves room for a quarter of the content beside it, or a value's
/// least room where that is more; once deletions leave twice that room on one side, the content moves to a smaller
/// block. A fixed step of spare room would copy the whole content after every few changes, so that a text, a message or
/// a list that a peer sends in small pieces would cost time in the square of its length. Room in proportion keeps the
/// average cost of a change at either end constant, and a value never holds much more than it needs.
#pragma once

#include <algorithm>
#include <type_traits>

namespace pb {

/// The room on one side of a content that has outgrown its block.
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
