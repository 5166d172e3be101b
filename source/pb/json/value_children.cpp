// The members of objects and the elements of arrays.

#include <pb/pb_json_value.h>

#include <pb/pb_dict.h>
#include <pb/pb_string.h>
#include <pb/pb_vector.h>

#include "json/value.hpp"

namespace {

Ref<PbDict>& members(PbJsonValue* val) {
    return pb::json::expect<PB_JSON_TYPE_OBJECT>(val).members;
}

Ref<PbVector>& elements(PbJsonValue* val) {
    return pb::json::expect<PB_JSON_TYPE_ARRAY>(val).elements;
}

Ref<PbDict>& ownMembers(PbJsonValue** val) {
    return members(&pb::unshare(val));
}

Ref<PbVector>& ownElements(PbJsonValue** val) {
    return elements(&pb::unshare(val));
}

/// A value that is put into itself must be held before it is changed: it is then copied, and no cycle arises.
Ref<PbObj> hold(PbJsonValue* child) {
    PB_ASSERT(child);
    return pb::obj(child);
}

}  // namespace

int64_t pbJsonValueObjectMembersLength(PbJsonValue* val) {
    return pbDictLength(members(val));
}

PB_NEW(PbDict) pbJsonValueObjectMembersDict(PbJsonValue* val) {
    return members(val);
}

void pbJsonValueObjectSetMembersDict(PbJsonValue** val, PbDict* dict) {
    PB_ASSERT_AS(pbVectorContainsOnly(Ref(pbDictKeysVector(dict)), pbStringSort()),
                 "pbVectorContainsOnly( Ref( pbDictKeysVector( dict ) ), pbStringSort() )");
    PB_ASSERT_AS(pbVectorContainsOnly(Ref(pbDictValuesVector(dict)), pbJsonValueSort()),
                 "pbVectorContainsOnly( Ref( pbDictValuesVector( dict ) ), pbJsonValueSort() )");
    ownMembers(val) = dict;
}

PB_NEW(PbString) pbJsonValueObjectMemberNameAt(PbJsonValue* val, int64_t idx) {
    return pb::as<PbString>(pbDictKeyAt(members(val), idx));
}

PB_NEW(PbJsonValue) pbJsonValueObjectMemberValueAt(PbJsonValue* val, int64_t idx) {
    return pb::as<PbJsonValue>(pbDictValueAt(members(val), idx));
}

void pbJsonValueObjectSetMemberValueAt(PbJsonValue** val, int64_t idx, PbJsonValue* member) {
    const Ref held = hold(member);
    pbDictSetValueAt(ownMembers(val).slot(), idx, held);
}

PB_NEW(PbJsonValue) pbJsonValueObjectMember(PbJsonValue* val, PbString* name) {
    return pb::as<PbJsonValue>(pbDictStringKey(members(val), name));
}

bool pbJsonValueObjectHasMember(PbJsonValue* val, PbString* name) {
    return pbDictHasStringKey(members(val), name);
}

void pbJsonValueObjectSetMember(PbJsonValue** val, PbString* name, PbJsonValue* member) {
    const Ref held = hold(member);
    pbDictSetStringKey(ownMembers(val).slot(), name, held);
}

void pbJsonValueObjectDelMember(PbJsonValue** val, PbString* name) {
    pbDictDelStringKey(ownMembers(val).slot(), name);
}

int64_t pbJsonValueArrayLength(PbJsonValue* val) {
    return pbVectorLength(elements(val));
}

PB_NEW(PbVector) pbJsonValueArrayVector(PbJsonValue* val) {
    return elements(val);
}

void pbJsonValueArraySetVector(PbJsonValue** val, PbVector* vector) {
    PB_ASSERT_AS(pbVectorContainsOnly(vector, pbJsonValueSort()), "pbVectorContainsOnly( vector, pbJsonValueSort() )");
    ownElements(val) = vector;
}

PB_NEW(PbJsonValue) pbJsonValueArrayAt(PbJsonValue* val, int64_t idx) {
    return pb::as<PbJsonValue>(pbVectorObjAt(elements(val), idx));
}

void pbJsonValueArraySetAt(PbJsonValue** val, int64_t idx, PbJsonValue* element) {
    const Ref held = hold(element);
    pbVectorSetObjAt(ownElements(val).slot(), idx, held);
}

void pbJsonValueArrayDelAt(PbJsonValue** val, int64_t idx) {
    pbVectorDelAt(ownElements(val).slot(), idx);
}

void pbJsonValueArrayInsert(PbJsonValue** val, int64_t idx, PbJsonValue* element) {
    const Ref held = hold(element);
    pbVectorInsertObj(ownElements(val).slot(), idx, held);
}

void pbJsonValueArrayPrepend(PbJsonValue** val, PbJsonValue* element) {
    pbJsonValueArrayInsert(val, 0, element);
}

void pbJsonValueArrayAppend(PbJsonValue** val, PbJsonValue* element) {
    const Ref held = hold(element);
    pbVectorAppendObj(ownElements(val).slot(), held);
}
