/// How much room the values keep beside their content: strings, buffers, and through `pb::Slots` vectors,
/// dictionaries and maps.
///
/// An outgrown block is replaced by a larger one that leaves a value's least room and a quarter of the content beside
/// it. Deletions give the block back only once the content has fallen well below it: when the room on one side exceeds
/// both three times the content and twice the least room. Room in proportion keeps the average cost of a change at
/// either end constant, where a fixed step would copy the whole content after every few changes, so that a text, a
/// message or a list that a peer sends in small pieces would cost time in the square of its length. The distance
/// between the two limits keeps a value that shrinks step by step just as cheap: it moves only after it has lost most
/// of its content. A value never holds more than three times its content, or twice its least room, on either side.
#pragma once

#include <algorithm>
#include <type_traits>

namespace pb {

/// The room on one side of a content that has outgrown its block.
template <class Count>
constexpr Count spareRoom(std::type_identity_t<Count> least, Count length) {
    return least + length / 4;
}

/// Whether deletions have left so much room on one side that moving the content to a smaller block pays.
template <class Count>
constexpr bool isWasteful(Count room, std::type_identity_t<Count> least, Count length) {
    return room > std::max(2 * least, 3 * length);
}

}  // namespace pb
