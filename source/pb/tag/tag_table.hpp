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

/// For a class with the member `Ref<PbDict> byTag`, whose values are of the class Entry, of the sort `entrySort`, and
/// give their tag to `tagOf`.
#define PB_DEFINE_TAG_TABLE(length, at, vector, has, set, del, delAt, clear, setVector, Type, Entry, entrySort, tagOf) \
    int64_t length(Type* self) {                                                                                       \
        PB_ASSERT(self);                                                                                               \
        return pbDictLength(self->byTag);                                                                              \
    }                                                                                                                  \
    PB_NEW(Entry) at(Type* self, int64_t index) {                                                                      \
        PB_ASSERT(self);                                                                                               \
        return pb::as<Entry>(pbDictValueAt(self->byTag, index));                                                       \
    }                                                                                                                  \
    PB_NEW(PbVector) vector(Type* self) {                                                                              \
        PB_ASSERT(self);                                                                                               \
        return pbDictValuesVector(self->byTag);                                                                        \
    }                                                                                                                  \
    bool has(Type* self, PbString* tag) {                                                                              \
        PB_ASSERT(self);                                                                                               \
        return pbDictHasStringKey(self->byTag, pb::checkedTag(tag));                                                   \
    }                                                                                                                  \
    void set(Type** self, Entry* entry) {                                                                              \
        pbDictSetStringKey(pb::unshare(self).byTag.slot(), Ref(tagOf(entry)), pb::obj(entry));                         \
    }                                                                                                                  \
    void del(Type** self, PbString* tag) {                                                                             \
        pbDictDelStringKey(pb::unshare(self).byTag.slot(), pb::checkedTag(tag));                                       \
    }                                                                                                                  \
    void delAt(Type** self, int64_t index) {                                                                           \
        pbDictDelAt(pb::unshare(self).byTag.slot(), index);                                                            \
    }                                                                                                                  \
    void clear(Type** self) {                                                                                          \
        pbDictClear(pb::unshare(self).byTag.slot());                                                                   \
    }                                                                                                                  \
    void setVector(Type** self, PbVector* vec) {                                                                       \
        PB_ASSERT_AS(pbVectorContainsOnly(vec, entrySort()), "pbVectorContainsOnly( vec, " #entrySort "() )");         \
        clear(self);                                                                                                   \
        for (Entry * entry : pb::elements<Entry>(vec)) {                                                               \
            set(self, entry);                                                                                          \
        }                                                                                                              \
    }                                                                                                                  \
    static_assert(true, "wants a semicolon")
