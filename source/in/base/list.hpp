/// Fields of options classes that are lists of objects: their stored form and their exported accessors.
#pragma once

#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

namespace in {

template <class Item>
Ref<PbStore> storeList(PbVector* list, PB_NEW(PbStore) (*store)(Item*)) {
    Ref array = pbStoreCreateArray();
    for (Item* item : pb::elements<Item>(list)) {
        pbStoreAppendStore(array.slot(), Ref(store(item)));
    }
    return array;
}

/// Passes over whatever does not restore. The array may be null.
template <class Item>
Ref<PbVector> restoreList(PbStore* array, PB_NEW(Item) (*tryRestore)(PbStore*)) {
    Ref list = pbVectorCreate();
    for (const pb::StoreEntry& entry : pb::entries(array)) {
        if (const Ref item = pb::convert(entry.store, tryRestore)) {
            pbVectorAppendObj(list.slot(), item.obj());
        }
    }
    return list;
}

}  // namespace in

/// A list's length, the list itself, and one of its items.
#define IN_DEFINE_LIST(Type, length, vector, at, member, Item)   \
    int64_t length(Type* self) {                                 \
        PB_ASSERT(self);                                         \
        return pbVectorLength(self->member);                     \
    }                                                            \
    PB_NEW(PbVector) vector(Type* self) {                        \
        PB_ASSERT(self);                                         \
        return self->member;                                     \
    }                                                            \
    PB_NEW(Item) at(Type* self, int64_t index) {                 \
        PB_ASSERT(self);                                         \
        return pb::as<Item>(pbVectorObjAt(self->member, index)); \
    }                                                            \
    static_assert(true, "wants a semicolon")

/// The other changes of a list. A new item must meet the condition, whose text is the expression.
#define IN_DEFINE_LIST_CHANGES(Type, setAt, delAt, clear, member, Item, item, condition, expression) \
    void setAt(Type** self, int64_t index, Item* item) {                                             \
        PB_ASSERT_AS(condition, expression);                                                         \
        pbVectorSetObjAt(pb::unshare(self).member.slot(), index, pb::obj(item));                     \
    }                                                                                                \
    void delAt(Type** self, int64_t index) {                                                         \
        pbVectorDelAt(pb::unshare(self).member.slot(), index);                                       \
    }                                                                                                \
    void clear(Type** self) {                                                                        \
        pbVectorClear(pb::unshare(self).member.slot());                                              \
    }                                                                                                \
    static_assert(true, "wants a semicolon")
