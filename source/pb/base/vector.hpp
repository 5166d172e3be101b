#pragma once

#include <pb/pb_vector.h>

#include "base/container.hpp"

struct PbVector : pb::Object<PbVector> {
    pb::Slots<Ref<PbObj>, 64> items{pb::obj(this)};

    PbVector() = default;
    PbVector(const PbVector& other) : Object(), items(pb::obj(this), other.items) {}
    /// Takes over the block and the references in it.
    PbVector(PbObj** block, int64_t count) : items(pb::obj(this), reinterpret_cast<Ref<PbObj>*>(block), count) {}

    int64_t compare(const PbVector& other) const { return pb::compareItems(items, other.items, pbObjCompare); }
    PB_NEW(PbString) toString() const { return pb::listItems('<', items, '>', pbObjToString); }
};

namespace pb {

/// The length of the vector in a caller's variable, which is checked on the way.
inline int64_t lengthOf(PbVector** vec) {
    PB_ASSERT(vec);
    PB_ASSERT(*vec);
    return (*vec)->items.size();
}

}  // namespace pb
