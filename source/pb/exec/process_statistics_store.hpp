/// The optional sub-stores of statistics records.
#pragma once

#include <pb/cxx/dict.hpp>
#include <pb/cxx/store.hpp>

namespace pb {

template <class T>
void putOptionalRecord(Ref<PbStore>& store, const char* address, const Ref<T>& record, New<PbStore> (*toStore)(T*)) {
    if (record) {
        put(store, address, toStore(record));
    }
}

/// The values of a dictionary as an array; nothing when there are none.
template <class T>
void putRecords(Ref<PbStore>& store, const char* address, PbDict* records, New<PbStore> (*toStore)(T*)) {
    if (pbDictLength(records) == 0) {
        return;
    }
    Ref array = pbStoreCreateArray();
    for (const auto [key, record] : entries<PbObj, T>(records)) {
        pbStoreAppendStore(array.slot(), Ref(toStore(record)));
    }
    put(store, address, array);
}

/// False when there is an entry, but not a sub-store that restores.
template <class T>
bool readOptionalRecord(PbStore* store, const char* address, Ref<T>& record, New<T> (*tryRestore)(PbStore*)) {
    if (const Ref subStore = readStore(store, address)) {
        record = tryRestore(subStore);
    }
    return record || !pbStoreHasAddressCstr(store, address, -1);
}

}  // namespace pb
