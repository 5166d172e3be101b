/// Whether a caller's array lies in the storage of the value that an operation changes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>

namespace pb {

/// Whether the array shares an element with the storage. Such an array would move or be freed while the value
/// changes, so the operation holds the value first: it then changes a copy, and the array stays as it was.
template <class T>
bool overlaps(const T* array, int64_t count, std::type_identity_t<std::span<const T>> storage) {
    return count > 0 && std::less<>()(array, storage.data() + storage.size()) &&
           std::less<>()(storage.data(), array + count);
}

}  // namespace pb
