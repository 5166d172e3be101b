/*
 * Creates, reads, changes and reorders vectors that several holders can share. Functions that
 * change a vector take the address of the caller's variable and either unshare the vector first or
 * put another in its place, so other holders see no change. Creation and clearing use one common
 * empty vector, which exists only between pb___VectorStartup and pb___VectorShutdown. Range
 * removals meet in pbVectorDelInner, while pop and unshift go through takeAt.
 */
#include "base/vector.hpp"

#include <pb/pb_random.h>

#include "runtime/components.hpp"

PB_DEFINE_CLASS(PbVector, pbVector, PB_VECTOR);

namespace {

constinit pb::Global<PbVector> emptyVector;

PbObj* elementAt(PbVector* vec, int64_t idx) {
    PB_ASSERT(vec);
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx < vec->items.size(), "idx < vec->length");
    return vec->items[idx];
}

void checkRange(PbVector** vec, int64_t offset, int64_t count) {
    const int64_t length = pb::lengthOf(vec);
    PB_ASSERT(offset >= 0);
    PB_ASSERT(count >= 0);
    // Comes before the sum below, because signed overflow would be undefined.
    PB_ASSERT_AS(PB_INT_ADD_OK(offset, count), "PB_INT_ADD_OK( offset, count )");
    PB_ASSERT_AS(offset + count <= length, "offset + count <= (*vec)->length");
}

// Moves the reference out before erasing the slot, so the element outlives its removal and passes
// to the caller. The index must have been checked already.
Ref<PbObj> takeAt(PbVector** vec, int64_t idx) {
    auto& items = pb::unshare(vec).items;
    Ref taken = std::move(items[idx]);
    items.erase(idx);
    return taken;
}

}  // namespace

void pb___VectorStartup() {
    emptyVector = pb::make<PbVector>();
}

void pb___VectorShutdown() {
    emptyVector = nullptr;
}

PB_NEW(PbVector) pbVectorCreate() {
    return emptyVector.get();
}

PB_NEW(PbVector) pbVectorCreateFromObjsUse(PbObj** src, int64_t count) {
    PB_ASSERT(count >= 0);
    PB_ASSERT(count == 0 || src);
    for (int64_t i = 0; i < count; ++i) {
        PB_ASSERT(src[i]);
    }
    // The block itself becomes the storage, together with its references. With a count of 0 the
    // common empty vector is returned and src is left alone.
    return count == 0 ? Ref(pbVectorCreate()) : pb::make<PbVector>(src, count);
}

// The array stays with the caller, but the references in it are used up.
PB_NEW(PbVector) pbVectorCreateFromObjsCopy(PbObj* const* src, int64_t count) {
    Ref vec = pbVectorCreate();
    pb___VectorPushNoRetain(vec.slot(), src, count);
    return vec;
}

int64_t pbVectorLength(PbVector* vec) {
    PB_ASSERT(vec);
    return vec->items.size();
}

PbObj* const* pbVectorBacking(PbVector* vec) {
    PB_ASSERT(vec);
    // Relies on a Ref being laid out as a single pointer. The result points into the vector's
    // storage, so it must not be used after the vector changes or goes away.
    return reinterpret_cast<PbObj* const*>(vec->items.begin());
}

PB_NEW(PbObj) pbVectorObjAt(PbVector* vec, int64_t idx) {
    return elementAt(vec, idx);
}

PbSort* pbVectorSortAt(PbVector* vec, int64_t idx) {
    return pbObjSort(elementAt(vec, idx));
}

// An empty vector gives true, and sorts are compared by identity.
bool pbVectorContainsOnly(PbVector* vec, PbSort* sort) {
    PB_ASSERT(vec);
    PB_ASSERT(sort);
    return std::ranges::all_of(vec->items, [&](PbObj* item) { return pbObjSort(item) == sort; });
}

int64_t pbVectorIndexOfObj(PbVector* vec, PbObj* obj, bool compare) {
    PB_ASSERT(vec);
    PB_ASSERT(obj);
    const auto found = std::ranges::find_if(vec->items, [&](PbObj* item) { return pb::matches(item, obj, compare); });
    return found == vec->items.end() ? -1 : found - vec->items.begin();
}

bool pbVectorHasObj(PbVector* vec, PbObj* obj, bool compare) {
    return pbVectorIndexOfObj(vec, obj, compare) != -1;
}

void pbVectorSetObjAt(PbVector** vec, int64_t idx, PbObj* item) {
    const int64_t length = pb::lengthOf(vec);
    PB_ASSERT(idx >= -1);
    PB_ASSERT_AS(idx <= length, "idx <= (*vec)->length");
    PB_ASSERT(item);
    // Both ends insert instead of replacing. With 3 elements, -1 becomes 0 and prepends, 3
    // appends, and 0 to 2 replace.
    if (idx == -1 || idx == length) {
        pbVectorInsertObj(vec, std::max<int64_t>(idx, 0), item);
    } else {
        // Held before unsharing, so that a vector stored into itself counts as shared and gets
        // copied instead of containing itself.
        Ref held = item;
        pb::unshare(vec).items[idx] = std::move(held);
    }
}

void pbVectorClear(PbVector** vec) {
    PB_ASSERT(vec);
    PB_ASSERT(*vec);
    pb::assign(vec, pbVectorCreate());
}

void pbVectorDelAt(PbVector** vec, int64_t idx) {
    pbVectorDelInner(vec, idx, 1);
}

void pbVectorDelLeading(PbVector** vec, int64_t count) {
    pbVectorDelInner(vec, 0, count);
}

void pbVectorDelTrailing(PbVector** vec, int64_t count) {
    const int64_t length = pb::lengthOf(vec);
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(count <= length, "count <= (*vec)->length");
    pbVectorDelInner(vec, length - count, count);
}

void pbVectorDelInner(PbVector** vec, int64_t offset, int64_t count) {
    checkRange(vec, offset, count);
    if (count == 0) {
        return;
    }
    // Removing everything swaps in the common empty vector, which spares copying a shared one just
    // to erase it all.
    if (count == pb::lengthOf(vec)) {
        pbVectorClear(vec);
    } else {
        pb::unshare(vec).items.erase(offset, count);
    }
}

void pbVectorDelOuter(PbVector** vec, int64_t offset, int64_t count) {
    checkRange(vec, offset, count);
    if (count == 0) {
        pbVectorClear(vec);
    } else {
        // The trailing count is taken from the full length, so this step must come first. With
        // length 10, offset 2 and count 3, it drops 10 - 2 - 3 = 5 from the end, then 2 from the
        // front, leaving elements 2 to 4.
        pbVectorDelTrailing(vec, pb::lengthOf(vec) - offset - count);
        pbVectorDelLeading(vec, offset);
    }
}

void pbVectorPush(PbVector** vec, PbObj* obj) {
    pbVectorAppendObj(vec, obj);
}

PB_NEW(PbObj) pbVectorPop(PbVector** vec) {
    const int64_t length = pb::lengthOf(vec);
    PB_ASSERT_AS(length > 0, "(*vec)->length");
    return takeAt(vec, length - 1);
}

void pbVectorShift(PbVector** vec, PbObj* obj) {
    pbVectorPrependObj(vec, obj);
}

PB_NEW(PbObj) pbVectorUnshift(PbVector** vec) {
    PB_ASSERT_AS(pb::lengthOf(vec) > 0, "pbVectorLength( *vec )");
    return takeAt(vec, 0);
}

void pb___VectorPushNoRetain(PbVector** vec, PbObj* const* src, int64_t count) {
    pbVectorAppendObjs(vec, src, count);
    // The append took references of its own, so releasing the array's references leaves each
    // object's count as it was.
    std::for_each_n(src, count, pbObjRelease);
}

void pbVectorReverse(PbVector** vec) {
    // With fewer than two elements there is nothing to reorder, and the check avoids copying a
    // shared vector. Sorting does the same.
    if (pb::lengthOf(vec) > 1) {
        std::ranges::reverse(pb::unshare(vec).items);
    }
}

void pbVectorShuffle(PbVector** vec) {
    for (int64_t last = pb::lengthOf(vec) - 1; last > 0; --last) {
        auto& items = pb::unshare(vec).items;
        // Draws from the slots up to last, so those above it, already settled, are not touched
        // again.
        std::swap(items[last], items[pbRandomNonNegativeIntRange(0, last)]);
    }
}

// Equal elements keep their order, whatever the name suggests.
void pbVectorQsort(PbVector** vec) {
    if (pb::lengthOf(vec) > 1) {
        // Unlike std::sort, this stays in bounds where the order is not a strict one, as among reals.
        std::ranges::stable_sort(pb::unshare(vec).items, pb::precedes);
    }
}

void pbVectorStringize(PbVector** vec) {
    if (pb::lengthOf(vec) > 0) {
        for (Ref<PbObj>& item : pb::unshare(vec).items) {
            item = pbObjToString(item);
        }
    }
}
