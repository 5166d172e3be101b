// Copying elements into a vector. Every function holds a source that may be the vector itself, which makes the vector
// shared: the change then goes to a copy, and the source keeps its old value.
#include "base/vector.hpp"

#include <algorithm>

#include "base/aliasing.hpp"

namespace {

// An index equal to the length is valid and means appending.
void checkPosition(PbVector** vec, int64_t idx) {
    const int64_t length = pb::lengthOf(vec);
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx <= length, "idx <= (*vec)->length");
}

// Asserts src here because callers use the length as an argument, before the checks of the
// function they call.
int64_t sourceLength(PbVector* src) {
    PB_ASSERT(src);
    return src->items.size();
}

void checkSourceCount(PbVector* src, int64_t count) {
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(count <= sourceLength(src), "count <= src->length");
}

void checkSourceRange(PbVector* src, int64_t offset, int64_t count) {
    PB_ASSERT(offset >= 0);
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(offset, count), "PB_INT_ADD_OK( offset, count )");
    PB_ASSERT_AS(offset + count <= sourceLength(src), "offset + count <= src->length");
}

/// Whether an array is a part of the vector's own elements, or has the vector among its objects.
bool refersTo(PbVector* vec, PbObj* const* src, int64_t count) {
    // In either case the source needs protection: inserting can move the very elements that src
    // points at, or put the vector inside itself.
    return pb::overlaps(src, count, {pbVectorBacking(vec), static_cast<size_t>(vec->items.size())}) ||
           std::find(src, src + count, pb::obj(vec)) != src + count;
}

// Args is deduced from the function and from the values, so the two must agree exactly: a plain
// int where int64_t is expected would not compile.
template <class... Args>
Ref<PbVector> createWith(void (*append)(PbVector**, Args...), Args... args) {
    // A fresh vector instead of the common empty one, so the append finds nothing shared that it
    // would have to copy.
    Ref vec = pb::make<PbVector>();
    append(vec.slot(), args...);
    return vec;
}

}  // namespace

void pbVectorInsert(PbVector** vec, int64_t idx, PbVector* src) {
    pbVectorInsertInner(vec, idx, src, 0, sourceLength(src));
}

void pbVectorInsertLeading(PbVector** vec, int64_t idx, PbVector* src, int64_t count) {
    checkSourceCount(src, count);
    pbVectorInsertInner(vec, idx, src, 0, count);
}

void pbVectorInsertTrailing(PbVector** vec, int64_t idx, PbVector* src, int64_t count) {
    checkSourceCount(src, count);
    // For 5 elements and a count of 2, the offset is 3, so elements 3 and 4 are inserted.
    pbVectorInsertInner(vec, idx, src, src->items.size() - count, count);
}

void pbVectorInsertInner(PbVector** vec, int64_t idx, PbVector* src, int64_t offset, int64_t count) {
    checkPosition(vec, idx);
    checkSourceRange(src, offset, count);
    // Inserting nothing leaves a shared vector shared.
    if (count > 0) {
        // If src is *vec, the insertion goes into a copy while src's elements stay put for
        // reading. Inserting a, b into itself at 1 gives a, a, b, b.
        const Ref held = src;
        pb::unshare(vec).items.insert(idx, src->items.begin() + offset, count);
    }
}

void pbVectorInsertOuter(PbVector** vec, int64_t idx, PbVector* src, int64_t offset, int64_t count) {
    checkSourceRange(src, offset, count);
    // Held across both steps: if src is *vec, the first insertion would otherwise alter what the
    // second one reads.
    const Ref held = src;
    pbVectorInsertLeading(vec, idx, src, offset);
    // With 6 elements, offset 2 and count 3, elements 0 and 1 go in at idx, then the last 6 - 2 -
    // 3 = 1 at idx + 2.
    pbVectorInsertTrailing(vec, idx + offset, src, src->items.size() - offset - count);
}

void pbVectorInsertObjs(PbVector** vec, int64_t idx, PbObj* const* src, int64_t count) {
    checkPosition(vec, idx);
    PB_ASSERT(count >= 0);
    PB_ASSERT(count == 0 || src);
    // The whole array is checked before anything changes.
    for (int64_t i = 0; i < count; ++i) {
        PB_ASSERT(src[i]);
    }
    if (count > 0) {
        // Held only when src refers to the vector, since holding it each time would force a copy
        // on every insertion.
        const Ref<PbVector> held = refersTo(*vec, src, count) ? *vec : nullptr;
        pb::unshare(vec).items.insert(idx, src, count);
    }
}

void pbVectorInsertObj(PbVector** vec, int64_t idx, PbObj* obj) {
    checkPosition(vec, idx);
    PB_ASSERT_AS(obj, "src");
    // Taken before unsharing, which covers obj being the vector itself. The reference then moves
    // into the slot.
    Ref held = obj;
    pb::unshare(vec).items.insert(idx, std::move(held));
}

void pbVectorPrepend(PbVector** vec, PbVector* src) {
    pbVectorInsert(vec, 0, src);
}

void pbVectorPrependLeading(PbVector** vec, PbVector* src, int64_t count) {
    pbVectorInsertLeading(vec, 0, src, count);
}

void pbVectorPrependTrailing(PbVector** vec, PbVector* src, int64_t count) {
    pbVectorInsertTrailing(vec, 0, src, count);
}

void pbVectorPrependInner(PbVector** vec, PbVector* src, int64_t offset, int64_t count) {
    pbVectorInsertInner(vec, 0, src, offset, count);
}

void pbVectorPrependOuter(PbVector** vec, PbVector* src, int64_t offset, int64_t count) {
    pbVectorInsertOuter(vec, 0, src, offset, count);
}

// The array goes in as one block and keeps its order, whereas prepending its objects one by one
// would reverse them.
void pbVectorPrependObjs(PbVector** vec, PbObj* const* src, int64_t count) {
    pbVectorInsertObjs(vec, 0, src, count);
}

void pbVectorPrependObj(PbVector** vec, PbObj* obj) {
    pbVectorInsertObj(vec, 0, obj);
}

void pbVectorAppend(PbVector** vec, PbVector* src) {
    // The length is read before the insertion, so appending a vector to itself doubles it and ends
    // there.
    pbVectorInsert(vec, pb::lengthOf(vec), src);
}

void pbVectorAppendLeading(PbVector** vec, PbVector* src, int64_t count) {
    pbVectorInsertLeading(vec, pb::lengthOf(vec), src, count);
}

void pbVectorAppendTrailing(PbVector** vec, PbVector* src, int64_t count) {
    pbVectorInsertTrailing(vec, pb::lengthOf(vec), src, count);
}

void pbVectorAppendInner(PbVector** vec, PbVector* src, int64_t offset, int64_t count) {
    pbVectorInsertInner(vec, pb::lengthOf(vec), src, offset, count);
}

void pbVectorAppendOuter(PbVector** vec, PbVector* src, int64_t offset, int64_t count) {
    // This length places the first part; pbVectorInsertOuter moves past it for the second.
    pbVectorInsertOuter(vec, pb::lengthOf(vec), src, offset, count);
}

void pbVectorAppendObjs(PbVector** vec, PbObj* const* src, int64_t count) {
    pbVectorInsertObjs(vec, pb::lengthOf(vec), src, count);
}

void pbVectorAppendObj(PbVector** vec, PbObj* obj) {
    pbVectorInsertObj(vec, pb::lengthOf(vec), obj);
}

// The new vector is a separate object, but it refers to the same elements as src.
PB_NEW(PbVector) pbVectorCreateFrom(PbVector* src) {
    return createWith(pbVectorAppend, src);
}

PB_NEW(PbVector) pbVectorCreateFromLeading(PbVector* src, int64_t count) {
    return createWith(pbVectorAppendLeading, src, count);
}

PB_NEW(PbVector) pbVectorCreateFromTrailing(PbVector* src, int64_t count) {
    return createWith(pbVectorAppendTrailing, src, count);
}

PB_NEW(PbVector) pbVectorCreateFromInner(PbVector* src, int64_t offset, int64_t count) {
    return createWith(pbVectorAppendInner, src, offset, count);
}

// From 6 elements with offset 2 and count 3, the result holds elements 0, 1 and 5.
PB_NEW(PbVector) pbVectorCreateFromOuter(PbVector* src, int64_t offset, int64_t count) {
    return createWith(pbVectorAppendOuter, src, offset, count);
}

PB_NEW(PbVector) pbVectorCreateFromObj(PbObj* obj) {
    return createWith(pbVectorAppendObj, obj);
}
