/*
 * Hands out integer ids and takes them back under one lock. The free ids form a linked list inside
 * uniList, headed by uniFirstFree, so the vector grows only when no id is free.
 */
#include "base/unique.hpp"

#include <pb/cxx/lock.hpp>

#include <vector>

#include "runtime/components.hpp"

namespace {

// Differs from each index and from the -1 that ends the free list, so an id put back twice fails
// the assertion.
constexpr int64_t IN_USE = -2;

struct Ids {
    pb::Lock uniLock;
    std::vector<int64_t> uniList;  ///< For each id: IN_USE, or the next free id.
    int64_t uniFirstFree = PB___UNIQUE_INVALID;
    int64_t uniUsed = 0;
};

constinit pb::State<Ids> ids;

}  // namespace

PB_DEFINE_COMPONENT(pb___Unique, ids);

int64_t pb___UniqueGet() {
    auto& [uniLock, uniList, uniFirstFree, uniUsed] = *ids;
    pb::LockGuard guard(&uniLock);
    ++uniUsed;
    if (uniFirstFree == PB___UNIQUE_INVALID) {
        uniList.push_back(IN_USE);
        return std::ssize(uniList) - 1;
    }
    const int64_t uni = uniFirstFree;
    uniFirstFree = std::exchange(uniList[uni], IN_USE);
    return uni;
}

void pb___UniquePut(int64_t uni) {
    auto& [uniLock, uniList, uniFirstFree, uniUsed] = *ids;
    pb::LockGuard guard(&uniLock);
    PB_ASSERT(uniUsed > 0);
    PB_ASSERT(uni >= 0);
    PB_ASSERT_AS(uni < std::ssize(uniList), "uni < uniListSize");
    PB_ASSERT(uniList[uni] == IN_USE);
    // After putting back 0 and then 1, uniFirstFree is 1, uniList[1] is 0 and uniList[0] is -1, so
    // the next two gets return 1 and 0.
    uniList[uni] = std::exchange(uniFirstFree, uni);
    --uniUsed;
}
