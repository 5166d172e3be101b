#pragma once

#include <pb/pb_abort.h>
#include <pb/pb_int.h>
#include <pb/pb_mem.h>
#include <pb/pb_obj.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/spare_room.hpp"

namespace pb {

/// The storage of the containers: an array with spare room at both ends, so that a change moves only the items on its
/// shorter side. Up to `inlineCapacity` items live in the array object itself; a block is counted in the statistics of
/// the object that owns the array, which may own several.
///
/// Items are moved as bytes, which suits numbers and Refs. Indexes are the caller's to check.
template <class T, int64_t inlineCapacity>
class Slots {
public:
    explicit Slots(PbObj* owner) : owner_(owner) {}
    Slots(PbObj* owner, const Slots& other) : owner_(owner) { insert(0, other.begin(), other.size()); }
    /// Takes over a full block from `pbMemAllocN`.
    Slots(PbObj* owner, T* block, int64_t count) : owner_(owner), first_(block), size_(count) {
        useStorage(block, count);
    }
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    ~Slots() {
        std::destroy(begin(), end());
        freeBlock();
    }

    int64_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return first_; }
    T* end() { return first_ + size_; }
    const T* begin() const { return first_; }
    const T* end() const { return first_ + size_; }
    T& operator[](int64_t index) { return first_[index]; }
    const T& operator[](int64_t index) const { return first_[index]; }

    /// The index of the first item that is not `before`; those that are must all be at the front.
    template <class Predicate>
    int64_t partitionPoint(Predicate before) const {
        // Containers are mostly filled in order.
        if (empty() || before(first_[size_ - 1])) {
            return size_;
        }
        return std::partition_point(begin(), end() - 1, before) - begin();
    }

    void append(T item) { insert(size_, std::move(item)); }
    void insert(int64_t index, T item) { std::construct_at(openGap(index, 1), std::move(item)); }

    /// The source must lie outside this array.
    template <class Source>
    void insert(int64_t index, const Source* source, int64_t count) {
        std::uninitialized_copy_n(source, count, openGap(index, count));
    }

    /// Inlined, since a caller that has moved an item out leaves nothing to destroy, and the deletion of one item costs
    /// little more than a call.
    [[gnu::always_inline]] void erase(int64_t index, int64_t count = 1) {
        std::destroy_n(first_ + index, count);
        const int64_t behind = size_ - index - count;
        if (index < behind) {
            relocate(first_ + count, first_, index);
            first_ += count;
        } else {
            relocate(first_ + index, first_ + index + count, behind);
        }
        size_ -= count;
        // The room on both sides together is found in one step and bounds the larger side's, so the sides are weighed
        // only once it is wasteful.
        if (isWasteful(capacity_ - size_, leastRoom, size_) && isWasteful(largerRoom(), leastRoom, size_) &&
            !isInline()) {
            layOut(size_, 0);
        }
    }

private:
    static constexpr int64_t leastRoom = inlineCapacity / 2;

    static void relocate(T* to, const T* from, int64_t count) {
        if (to != from && count > 0) {
            std::memmove(static_cast<void*>(to), from, static_cast<size_t>(count) * sizeof(T));
        }
    }

    T* inlineStorage() { return reinterpret_cast<T*>(inline_); }
    bool isInline() { return storage_ == inlineStorage(); }
    int64_t largerRoom() {
        const int64_t frontRoom = first_ - storage_;
        return std::max(frontRoom, capacity_ - frontRoom - size_);
    }
    int64_t blockBytes() { return isInline() ? 0 : capacity_ * int64_t{sizeof(T)}; }

    void freeBlock() {
        if (!isInline()) {
            pbMemFree(storage_);
        }
    }

    /// Frees the block that the items have left, and counts the one that they are in.
    void useStorage(T* storage, int64_t capacity) {
        const int64_t before = blockBytes();
        freeBlock();
        storage_ = storage;
        capacity_ = capacity;
        pb___ObjDbgSetAllocationSize(owner_, pb___ObjDbgAllocationSize(owner_) - before + blockBytes());
    }

    /// Returns the first of `count` new slots, in which the caller constructs items.
    T* openGap(int64_t index, int64_t count) {
        PB_ASSERT_AS(PB_INT_ADD_OK(size_, count), "PB_INT_ADD_OK( vec->length, count )");
        const int64_t frontRoom = first_ - storage_;
        const int64_t backRoom = capacity_ - frontRoom - size_;
        const bool atFront = index < size_ - index;
        // A new block leaves room for many changes, so a change into room is laid out as the straight path.
        if (count <= (atFront ? frontRoom : backRoom)) [[likely]] {
            moveAroundGap(atFront ? first_ - count : first_, index, count);
        } else {
            layOut(index, count);
        }
        size_ += count;
        return first_ + index;
    }

    /// Centres the items and a gap in the inline room, or else in a new block with spare room at both ends. Out of
    /// line, since inlined its block change and statistics would cost each change into spare room registers and
    /// instructions.
    [[gnu::noinline]] void layOut(int64_t index, int64_t gap) {
        const int64_t needed = size_ + gap;
        const bool fitsInline = needed <= inlineCapacity;
        const int64_t capacity =
            fitsInline ? inlineCapacity : pbIntAddSaturating(needed, 2 * spareRoom(leastRoom, needed));
        T* storage = fitsInline ? inlineStorage() : static_cast<T*>(pbMemAllocN(capacity, sizeof(T)));
        moveAroundGap(storage + (capacity - needed) / 2, index, gap);
        useStorage(storage, capacity);
    }

    /// The two parts move in the order in which neither overwrites the other.
    void moveAroundGap(T* first, int64_t index, int64_t gap) {
        if (std::less<>()(first, first_)) {
            relocate(first, first_, index);
            relocate(first + index + gap, first_ + index, size_ - index);
        } else {
            relocate(first + index + gap, first_ + index, size_ - index);
            relocate(first, first_, index);
        }
        first_ = first;
    }

    PbObj* owner_;
    T* storage_ = inlineStorage();
    int64_t capacity_ = inlineCapacity;
    T* first_ = storage_ + inlineCapacity / 2;
    int64_t size_ = 0;
    alignas(T) std::byte inline_[inlineCapacity * sizeof(T)];
};

}  // namespace pb
