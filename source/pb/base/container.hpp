/// How all containers compare, search and read.
#pragma once

#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>

#include "base/slots.hpp"

namespace pb {

/// The first difference between items at the same index decides; where there is none, the shorter comes first.
template <class Items, class Compare>
int64_t compareItems(const Items& a, const Items& b, Compare compareItem) {
    for (int64_t index = 0; index < std::min(a.size(), b.size()); ++index) {
        if (const int64_t order = compareItem(a[index], b[index])) {
            return order;
        }
    }
    return compare(a.size(), b.size());
}

/// The items' texts between two brackets, with commas between them.
template <class Items, class ToString>
Ref<PbString> listItems(PbChar open, const Items& items, PbChar close, ToString itemToString) {
    Ref text = pbStringCreateFromCharsCopy(&open, 1);
    for (const auto& item : items) {
        if (&item != items.begin()) {
            pbStringAppendCstr(text.slot(), ", ", -1);
        }
        pbStringAppend(text.slot(), Ref(itemToString(item)));
    }
    pbStringAppendChar(text.slot(), close);
    return text;
}

inline bool precedes(PbObj* a, PbObj* b) {
    return pbObjCompare(a, b) < 0;
}

/// Equality by value or by identity, as the `compare` argument of a search chooses.
inline bool matches(PbObj* item, PbObj* sought, bool byValue) {
    return byValue ? pbObjCompare(item, sought) == 0 : item == sought;
}

}  // namespace pb
