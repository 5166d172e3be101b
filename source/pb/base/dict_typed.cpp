// Plain values and texts as keys.
#include <pb/pb_dict.h>

#include <pb/pb_boxed.h>
#include <pb/pb_string.h>

PB_NEW(PbObj) pbDictNullKey(PbDict* dict) {
    return pbDictObjKey(dict, Ref<PbObj>(pbBoxedNullCreate()));
}

bool pbDictHasNullKey(PbDict* dict) {
    return pbDictHasObjKey(dict, Ref<PbObj>(pbBoxedNullCreate()));
}

int64_t pbDictIndexOfNullKey(PbDict* dict) {
    return pbDictIndexOfObjKey(dict, Ref<PbObj>(pbBoxedNullCreate()));
}

void pbDictSetNullKey(PbDict** dict, PbObj* value) {
    pbDictSetObjKey(dict, Ref<PbObj>(pbBoxedNullCreate()), value);
}

void pbDictDelNullKey(PbDict** dict) {
    pbDictDelObjKey(dict, Ref<PbObj>(pbBoxedNullCreate()));
}

PB_NEW(PbObj) pbDictBoolKey(PbDict* dict, bool key) {
    return pbDictObjKey(dict, Ref<PbObj>(pbBoxedBoolCreate(key)));
}

bool pbDictHasBoolKey(PbDict* dict, bool key) {
    return pbDictHasObjKey(dict, Ref<PbObj>(pbBoxedBoolCreate(key)));
}

int64_t pbDictIndexOfBoolKey(PbDict* dict, bool key) {
    return pbDictIndexOfObjKey(dict, Ref<PbObj>(pbBoxedBoolCreate(key)));
}

void pbDictSetBoolKey(PbDict** dict, bool key, PbObj* value) {
    pbDictSetObjKey(dict, Ref<PbObj>(pbBoxedBoolCreate(key)), value);
}

void pbDictDelBoolKey(PbDict** dict, bool key) {
    pbDictDelObjKey(dict, Ref<PbObj>(pbBoxedBoolCreate(key)));
}

PB_NEW(PbObj) pbDictIntKey(PbDict* dict, int64_t key) {
    return pbDictObjKey(dict, Ref<PbObj>(pbBoxedIntCreate(key)));
}

bool pbDictHasIntKey(PbDict* dict, int64_t key) {
    return pbDictHasObjKey(dict, Ref<PbObj>(pbBoxedIntCreate(key)));
}

int64_t pbDictIndexOfIntKey(PbDict* dict, int64_t key) {
    return pbDictIndexOfObjKey(dict, Ref<PbObj>(pbBoxedIntCreate(key)));
}

void pbDictSetIntKey(PbDict** dict, int64_t key, PbObj* value) {
    pbDictSetObjKey(dict, Ref<PbObj>(pbBoxedIntCreate(key)), value);
}

void pbDictDelIntKey(PbDict** dict, int64_t key) {
    pbDictDelObjKey(dict, Ref<PbObj>(pbBoxedIntCreate(key)));
}

PB_NEW(PbObj) pbDictRealKey(PbDict* dict, double key) {
    return pbDictObjKey(dict, Ref<PbObj>(pbBoxedRealCreate(key)));
}

bool pbDictHasRealKey(PbDict* dict, double key) {
    return pbDictHasObjKey(dict, Ref<PbObj>(pbBoxedRealCreate(key)));
}

int64_t pbDictIndexOfRealKey(PbDict* dict, double key) {
    return pbDictIndexOfObjKey(dict, Ref<PbObj>(pbBoxedRealCreate(key)));
}

void pbDictSetRealKey(PbDict** dict, double key, PbObj* value) {
    pbDictSetObjKey(dict, Ref<PbObj>(pbBoxedRealCreate(key)), value);
}

void pbDictDelRealKey(PbDict** dict, double key) {
    pbDictDelObjKey(dict, Ref<PbObj>(pbBoxedRealCreate(key)));
}

PB_NEW(PbObj) pbDictSortKey(PbDict* dict, PbSort* key) {
    return pbDictObjKey(dict, pb::obj(key));
}

bool pbDictHasSortKey(PbDict* dict, PbSort* key) {
    return pbDictHasObjKey(dict, pb::obj(key));
}

int64_t pbDictIndexOfSortKey(PbDict* dict, PbSort* key) {
    return pbDictIndexOfObjKey(dict, pb::obj(key));
}

void pbDictSetSortKey(PbDict** dict, PbSort* key, PbObj* value) {
    pbDictSetObjKey(dict, pb::obj(key), value);
}

void pbDictDelSortKey(PbDict** dict, PbSort* key) {
    pbDictDelObjKey(dict, pb::obj(key));
}

PB_NEW(PbObj) pbDictIdentifierKey(PbDict* dict, PbIdentifier* key) {
    return pbDictObjKey(dict, pb::obj(key));
}

bool pbDictHasIdentifierKey(PbDict* dict, PbIdentifier* key) {
    return pbDictHasObjKey(dict, pb::obj(key));
}

int64_t pbDictIndexOfIdentifierKey(PbDict* dict, PbIdentifier* key) {
    return pbDictIndexOfObjKey(dict, pb::obj(key));
}

void pbDictSetIdentifierKey(PbDict** dict, PbIdentifier* key, PbObj* value) {
    pbDictSetObjKey(dict, pb::obj(key), value);
}

void pbDictDelIdentifierKey(PbDict** dict, PbIdentifier* key) {
    pbDictDelObjKey(dict, pb::obj(key));
}

PB_NEW(PbObj) pbDictStringKey(PbDict* dict, PbString* key) {
    return pbDictObjKey(dict, pb::obj(key));
}

bool pbDictHasStringKey(PbDict* dict, PbString* key) {
    return pbDictHasObjKey(dict, pb::obj(key));
}

int64_t pbDictIndexOfStringKey(PbDict* dict, PbString* key) {
    return pbDictIndexOfObjKey(dict, pb::obj(key));
}

void pbDictSetStringKey(PbDict** dict, PbString* key, PbObj* value) {
    pbDictSetObjKey(dict, pb::obj(key), value);
}

void pbDictDelStringKey(PbDict** dict, PbString* key) {
    pbDictDelObjKey(dict, pb::obj(key));
}

PB_NEW(PbObj) pbDictStringKeyCstr(PbDict* dict, const char* key, int64_t length) {
    return pbDictObjKey(dict, Ref<PbObj>(pbStringCreateFromCstr(key, length)));
}

bool pbDictHasStringKeyCstr(PbDict* dict, const char* key, int64_t length) {
    return pbDictHasObjKey(dict, Ref<PbObj>(pbStringCreateFromCstr(key, length)));
}

int64_t pbDictIndexOfStringKeyCstr(PbDict* dict, const char* key, int64_t length) {
    return pbDictIndexOfObjKey(dict, Ref<PbObj>(pbStringCreateFromCstr(key, length)));
}

void pbDictSetStringKeyCstr(PbDict** dict, const char* key, int64_t length, PbObj* value) {
    pbDictSetObjKey(dict, Ref<PbObj>(pbStringCreateFromCstr(key, length)), value);
}

void pbDictDelStringKeyCstr(PbDict** dict, const char* key, int64_t length) {
    pbDictDelObjKey(dict, Ref<PbObj>(pbStringCreateFromCstr(key, length)));
}

PB_NEW(PbObj) pbDictStringKeyWcstr(PbDict* dict, const wchar_t* key, int64_t length) {
    return pbDictObjKey(dict, Ref<PbObj>(pbStringCreateFromWcstr(key, length)));
}

bool pbDictHasStringKeyWcstr(PbDict* dict, const wchar_t* key, int64_t length) {
    return pbDictHasObjKey(dict, Ref<PbObj>(pbStringCreateFromWcstr(key, length)));
}

int64_t pbDictIndexOfStringKeyWcstr(PbDict* dict, const wchar_t* key, int64_t length) {
    return pbDictIndexOfObjKey(dict, Ref<PbObj>(pbStringCreateFromWcstr(key, length)));
}

void pbDictSetStringKeyWcstr(PbDict** dict, const wchar_t* key, int64_t length, PbObj* value) {
    pbDictSetObjKey(dict, Ref<PbObj>(pbStringCreateFromWcstr(key, length)), value);
}

void pbDictDelStringKeyWcstr(PbDict** dict, const wchar_t* key, int64_t length) {
    pbDictDelObjKey(dict, Ref<PbObj>(pbStringCreateFromWcstr(key, length)));
}
