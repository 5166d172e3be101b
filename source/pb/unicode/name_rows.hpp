/// Constant tables with a row of names for each value of an enumeration. They are short and seldom asked, so they
/// are searched as they stand.
#pragma once

#include <pb/pb_string.h>

#include <functional>

namespace pb {

/// Whether each row's `constant` is its index.
template <class Row, size_t count>
consteval bool isIndexedByValue(const Row (&rows)[count]) {
    int64_t index = 0;
    for (const Row& row : rows) {
        if (row.constant.value != index++) {
            return false;
        }
    }
    return true;
}

/// The index of the row whose text in the column equals the name, or -1. A row may have null there.
template <class Row, size_t count, class Column = std::identity>
int64_t findName(PbString* name, bool (*equals)(PbString*, const char*, int64_t), const Row (&rows)[count],
                 Column column = {}) {
    PB_ASSERT(name);
    for (int64_t index = 0; index < std::ssize(rows); ++index) {
        const char* text = std::invoke(column, rows[index]);
        if (text && equals(name, text, -1)) {
            return index;
        }
    }
    return -1;
}

}  // namespace pb
