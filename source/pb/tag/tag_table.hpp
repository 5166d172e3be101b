/// What the tag classes share: a dictionary keyed by tag, and the exports that go with it.
#pragma once

#include <pb/pb_dict.h>
#include <pb/pb_tag_set.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

namespace pb {

inline PbString* checkedTag(PbString* tag) {
    PB_ASSERT_AS(pbTagOk(tag), "pbTagOk( tag )");
    return tag;
}

/// The value of "tag", if it is one.
inline Ref<PbString> readTag(PbStore* store) {
    PB_ASSERT(store);
    const Ref tag = readText(store, "tag");
    return tag && pbTagOk(tag) ? tag : nullptr;
}

/// The table of a class with the member `Ref<PbDict> byTag`.
template <class Table>
PbDict* tableOf(Table* self) {
    PB_ASSERT(self);
    return self->byTag;
}

/// The table of the class's own copy, to change.
template <class Table>
PbDict** changedTableOf(Table** self) {
    return unshare(self).byTag.slot();
}

template <class Entry>
Ref<PbStore> storeTagTable(PbDict* table, New<PbStore> (*storeEntry)(Entry*)) {
    Ref array = pbStoreCreateArray();
    for (Entry* entry : elements<Entry>(pbDictValuesVector(table))) {
        pbStoreAppendStore(array.slot(), Ref(storeEntry(entry)));
    }
    return array;
}

template <class Entry>
Ref<PbDict> restoreTagTable(PbStore* array, New<Entry> (*tryRestoreEntry)(PbStore*)) {
    Ref table = pbDictCreate();
    for (const StoreEntry& stored : entries(array)) {
        if (const Ref entry = convert(stored.store, tryRestoreEntry)) {
            pbDictSetStringKey(table.slot(), readTag(stored.store), entry.obj());
        }
    }
    return table;
}

}  // namespace pb
