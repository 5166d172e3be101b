#include "base/string.hpp"

#include <pb/pb_int.h>

#include <string>

#include "base/spare_room.hpp"

namespace {

using Slots = std::char_traits<PbChar>;

/// The fewest spare slots of a heap block that is laid out anew.
constexpr int64_t frontSpace = 32;

constexpr int64_t backSpace(int64_t length) {
    return length <= 0xFFFF ? 32 : 0x20000;
}

PbChar* allocateSlots(int64_t count) {
    return static_cast<PbChar*>(pbMemAllocN(count, sizeof(PbChar)));
}

void moveSlots(PbChar* to, const PbChar* from, int64_t count) {
    if (to != from) {
        Slots::move(to, from, static_cast<size_t>(count));
    }
}

}  // namespace

// Not defaulted in the class, where it would have the inline slots zeroed.
PbString::PbString() = default;

PbString::PbString(std::u32string_view text) {
    append(text);
}

PbString::PbString(PbChar* block, int64_t length) : length_(length) {
    useSlots(block, length);
}

PbString::~PbString() {
    if (!isInline()) {
        pbMemFree(slots_);
    }
}

PbChar* PbString::makeRoom(int64_t idx, int64_t count) {
    PB_ASSERT_AS(PB_INT_ADD_OK(length_, count), "PB_INT_ADD_OK( pbs->length, count )");
    const int64_t front = frontAfterInsertion(idx, count);
    const auto moveHead = [&] { moveSlots(slots_ + front, data(), idx); };
    const auto moveTail = [&] { moveSlots(slots_ + front + idx + count, data() + idx, length_ - idx); };
    // Neither part may land on the other before that has moved.
    if (front <= front_) {
        moveHead();
        moveTail();
    } else {
        moveTail();
        moveHead();
    }
    front_ = front;
    length_ += count;
    return data() + idx;
}

/// Decides where the longer text will start, and grows the storage if the spare slots will not do.
int64_t PbString::frontAfterInsertion(int64_t idx, int64_t count) {
    const bool atFront = idx == 0;
    const bool atBack = !atFront && idx == length_;
    if (count <= (atFront ? front_ : back())) {
        return atFront ? front_ - count : front_;
    }
    // A long text that grows at one end will do so again, so shifting it for a few slots would not pay.
    const int64_t spare = capacity_ - length_;
    if (count <= spare && (isInline() || !(atFront || atBack))) {
        return atFront || atBack ? 0 : spare - count;
    }
    const int64_t front = atBack ? front_ : pb::spareRoom(frontSpace, length_);
    const int64_t others = front + length_ + pb::spareRoom(backSpace(length_ + count), length_);
    PB_ASSERT_AS(PB_INT_ADD_OK(others, count), atBack
                                                   ? "PB_INT_ADD_OK( pbs->fspace + pbs->length + count, bspace )"
                                                   : "PB_INT_ADD_OK( PB_STRING_FSPACE + bspace + pbs->length, count )");
    grow(others + count);
    return front;
}

void PbString::grow(int64_t capacity) {
    if (isInline()) {
        PbChar* const block = allocateSlots(capacity);
        moveSlots(block + front_, data(), length_);
        useSlots(block, capacity);
    } else {
        useSlots(static_cast<PbChar*>(pbMemReallocN(slots_, capacity, sizeof(PbChar))), capacity);
    }
}

void PbString::erase(int64_t offset, int64_t count) {
    if (offset == 0) {
        keep(count, length_ - count);
    } else {
        moveSlots(data() + offset, data() + offset + count, length_ - offset - count);
        keep(0, length_ - count);
    }
}

void PbString::keep(int64_t offset, int64_t count) {
    front_ += offset;
    length_ = count;
    const bool wasteful =
        pb::isWasteful(front_, frontSpace, length_) || pb::isWasteful(back(), backSpace(length_), length_);
    if (wasteful && !isInline()) {
        compact();
    }
}

void PbString::compact() {
    const bool fitsInline = length_ <= inlineCapacity;
    const int64_t front = fitsInline ? 0 : frontSpace;
    const int64_t capacity = fitsInline ? inlineCapacity : front + length_ + backSpace(length_);
    PbChar* const slots = fitsInline ? inline_ : allocateSlots(capacity);
    moveSlots(slots + front, data(), length_);
    pbMemFree(slots_);
    useSlots(slots, capacity);
    front_ = front;
}

void PbString::useSlots(PbChar* slots, int64_t capacity) {
    slots_ = slots;
    capacity_ = capacity;
    pb___ObjDbgSetAllocationSizeN(pb::obj(this), isInline() ? 0 : capacity, sizeof(PbChar));
}
