/// The intrusive first-in first-out lists that form every run queue. They take no lock.
#pragma once

#include <pb/pb_exec.h>

namespace pb {

inline bool isEmpty(const PbExecList& list) {
    return !list.first;
}

/// Moves all items of `source` to the end of the list.
inline void appendAll(PbExecList& list, PbExecList& source) {
    if (isEmpty(source)) {
        return;
    }
    source.first->prev = list.last;
    (list.last ? list.last->next : list.first) = source.first;
    list.last = source.last;
    source = {};
}

inline void append(PbExecList& list, PbExecListItem* item) {
    PB_ASSERT(!item->prev && !item->next && item != list.first);
    PbExecList single{item, item};
    appendAll(list, single);
}

/// Null when the list is empty.
inline PbExecListItem* removeFirst(PbExecList& list) {
    PbExecListItem* item = list.first;
    if (item) {
        list.first = std::exchange(item->next, nullptr);
        (list.first ? list.first->prev : list.last) = nullptr;
    }
    return item;
}

}  // namespace pb
