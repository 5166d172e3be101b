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

/// All accessors of a `Ref<PbVector>` but `<prefix>Set<Names>Vector`. A new item must meet the condition.
#define IN_DEFINE_CHECKED_LIST(Type, prefix, Names, Name, member, Item, item, condition, expression) \
    int64_t prefix##Names##Length(Type* self) {                                                      \
        PB_ASSERT(self);                                                                             \
        return pbVectorLength(self->member);                                                         \
    }                                                                                                \
    PB_NEW(PbVector) prefix##Names##Vector(Type* self) {                                             \
        PB_ASSERT(self);                                                                             \
        return self->member;                                                                         \
    }                                                                                                \
    PB_NEW(Item) prefix##Name##At(Type* self, int64_t index) {                                       \
        PB_ASSERT(self);                                                                             \
        return pb::as<Item>(pbVectorObjAt(self->member, index));                                     \
    }                                                                                                \
    void prefix##Set##Name##At(Type** self, int64_t index, Item* item) {                             \
        PB_ASSERT_AS(condition, expression);                                                         \
        pbVectorSetObjAt(pb::unshare(self).member.slot(), index, pb::obj(item));                     \
    }                                                                                                \
    void prefix##Insert##Name(Type** self, int64_t index, Item* item) {                              \
        PB_ASSERT_AS(condition, expression);                                                         \
        pbVectorInsertObj(pb::unshare(self).member.slot(), index, pb::obj(item));                    \
    }                                                                                                \
    void prefix##Prepend##Name(Type** self, Item* item) {                                            \
        prefix##Insert##Name(self, 0, item);                                                         \
    }                                                                                                \
    void prefix##Append##Name(Type** self, Item* item) {                                             \
        PB_ASSERT(self);                                                                             \
        prefix##Insert##Name(self, prefix##Names##Length(*self), item);                              \
    }                                                                                                \
    void prefix##Del##Name##At(Type** self, int64_t index) {                                         \
        pbVectorDelAt(pb::unshare(self).member.slot(), index);                                       \
    }                                                                                                \
    void prefix##Clear##Names(Type** self) {                                                         \
        pbVectorClear(pb::unshare(self).member.slot());                                              \
    }                                                                                                \
    static_assert(true, "wants a semicolon")

/// All accessors of a list that takes any object of one class.
#define IN_DEFINE_LIST(Type, prefix, Names, Name, member, Item, itemPrefix, item) \
    void prefix##Set##Names##Vector(Type** self, PbVector* vec) {                 \
        PB_ASSERT_AS(pbVectorContainsOnly(vec, itemPrefix##Sort()),               \
                     "pbVectorContainsOnly( vec, " #itemPrefix "Sort() )");       \
        pb::unshare(self).member = vec;                                           \
    }                                                                             \
    IN_DEFINE_CHECKED_LIST(Type, prefix, Names, Name, member, Item, item, item, #item)
