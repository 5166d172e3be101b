/// Dictionaries: copy-on-write maps from objects to objects, never null, in the order that `pbObjCompare` gives the
/// keys. An index is a position in that order. Up to 32 entries need no memory besides the object.
///
/// Dictionaries compare entry by entry, the shorter one first, and read "{a=1, b=2}". C++ iterates with
/// <pb/cxx/dict.hpp>.
#pragma once

#include <pb/pb_obj.h>

typedef struct PbIdentifier PbIdentifier;

typedef struct PbDictEntry {
    PbObj* key;
    PbObj* val;
} PbDictEntry;

PB_DECLARE_CLASS(PB_API, PbDict, pbDict);

/// The shared empty dictionary.
PB_API PB_NEW(PbDict) pbDictCreate(void);
PB_API PB_NEW(PbDict) pbDictCreateFrom(PbDict* src);
/// Pairs up two vectors of one length, in O(n log n). Among equal keys the first wins.
PB_API PB_NEW(PbDict) pbDictCreateWithKeysAndValues(PbVector* keysVector, PbVector* valuesVector);

PB_API int64_t pbDictLength(PbDict* dict);
/// The entries, borrowed until the dictionary is changed or freed.
PB_API const PbDictEntry* pb___DictBacking(PbDict* dict);
PB_API PB_NEW(PbObj) pbDictKeyAt(PbDict* dict, int64_t idx);
PB_API PB_NEW(PbObj) pbDictValueAt(PbDict* dict, int64_t idx);
PB_API PB_NEW(PbVector) pbDictKeysVector(PbDict* dict);
PB_API PB_NEW(PbVector) pbDictValuesVector(PbDict* dict);

PB_API void pbDictSetValueAt(PbDict** dict, int64_t idx, PbObj* value);
PB_API void pbDictDelAt(PbDict** dict, int64_t idx);
/// Deletes every entry that has an equal value (`compare`) or this very one.
PB_API void pbDictDelValue(PbDict** dict, PbObj* value, bool compare);
PB_API void pbDictClear(PbDict** dict);
/// Like pbDictClear, but a dictionary that is not shared stays the same object.
PB_API void pb___DictClear(PbDict** dict);

/// Keeps the keys that `src` has too; with `replace` they get its values.
PB_API void pbDictIntersect(PbDict** dest, PbDict* src, bool replace);
/// Adds the entries of `src`; those whose key is already there only with `replace`.
PB_API void pbDictInclude(PbDict** dest, PbDict* src, bool replace);
/// Deletes the keys that `src` has.
PB_API void pbDictExclude(PbDict** dest, PbDict* src);
/// Whether the two have no key in common.
PB_API bool pbDictDisjoint(PbDict* dictA, PbDict* dictB);

// A missing key has the value null and the index -1, and deleting it does nothing. Setting a key that is there
// replaces the key object as well as the value.

PB_API PB_NEW(PbObj) pbDictObjKey(PbDict* dict, PbObj* key);
PB_API bool pbDictHasObjKey(PbDict* dict, PbObj* key);
PB_API int64_t pbDictIndexOfObjKey(PbDict* dict, PbObj* key);
PB_API void pbDictSetObjKey(PbDict** dict, PbObj* key, PbObj* value);
PB_API void pbDictDelObjKey(PbDict** dict, PbObj* key);

// Plain keys are boxed (pb_boxed.h) and texts become strings, so 1, 1.0 and "1" are three keys. The length -1 means up
// to the text's NUL.

PB_API PB_NEW(PbObj) pbDictNullKey(PbDict* dict);
PB_API bool pbDictHasNullKey(PbDict* dict);
PB_API int64_t pbDictIndexOfNullKey(PbDict* dict);
PB_API void pbDictSetNullKey(PbDict** dict, PbObj* value);
PB_API void pbDictDelNullKey(PbDict** dict);

PB_API PB_NEW(PbObj) pbDictBoolKey(PbDict* dict, bool key);
PB_API bool pbDictHasBoolKey(PbDict* dict, bool key);
PB_API int64_t pbDictIndexOfBoolKey(PbDict* dict, bool key);
PB_API void pbDictSetBoolKey(PbDict** dict, bool key, PbObj* value);
PB_API void pbDictDelBoolKey(PbDict** dict, bool key);

PB_API PB_NEW(PbObj) pbDictIntKey(PbDict* dict, int64_t key);
PB_API bool pbDictHasIntKey(PbDict* dict, int64_t key);
PB_API int64_t pbDictIndexOfIntKey(PbDict* dict, int64_t key);
PB_API void pbDictSetIntKey(PbDict** dict, int64_t key, PbObj* value);
PB_API void pbDictDelIntKey(PbDict** dict, int64_t key);

PB_API PB_NEW(PbObj) pbDictRealKey(PbDict* dict, double key);
PB_API bool pbDictHasRealKey(PbDict* dict, double key);
PB_API int64_t pbDictIndexOfRealKey(PbDict* dict, double key);
PB_API void pbDictSetRealKey(PbDict** dict, double key, PbObj* value);
PB_API void pbDictDelRealKey(PbDict** dict, double key);

PB_API PB_NEW(PbObj) pbDictSortKey(PbDict* dict, PbSort* key);
PB_API bool pbDictHasSortKey(PbDict* dict, PbSort* key);
PB_API int64_t pbDictIndexOfSortKey(PbDict* dict, PbSort* key);
PB_API void pbDictSetSortKey(PbDict** dict, PbSort* key, PbObj* value);
PB_API void pbDictDelSortKey(PbDict** dict, PbSort* key);

PB_API PB_NEW(PbObj) pbDictIdentifierKey(PbDict* dict, PbIdentifier* key);
PB_API bool pbDictHasIdentifierKey(PbDict* dict, PbIdentifier* key);
PB_API int64_t pbDictIndexOfIdentifierKey(PbDict* dict, PbIdentifier* key);
PB_API void pbDictSetIdentifierKey(PbDict** dict, PbIdentifier* key, PbObj* value);
PB_API void pbDictDelIdentifierKey(PbDict** dict, PbIdentifier* key);

PB_API PB_NEW(PbObj) pbDictStringKey(PbDict* dict, PbString* key);
PB_API bool pbDictHasStringKey(PbDict* dict, PbString* key);
PB_API int64_t pbDictIndexOfStringKey(PbDict* dict, PbString* key);
PB_API void pbDictSetStringKey(PbDict** dict, PbString* key, PbObj* value);
PB_API void pbDictDelStringKey(PbDict** dict, PbString* key);

PB_API PB_NEW(PbObj) pbDictStringKeyCstr(PbDict* dict, const char* key, int64_t length);
PB_API bool pbDictHasStringKeyCstr(PbDict* dict, const char* key, int64_t length);
PB_API int64_t pbDictIndexOfStringKeyCstr(PbDict* dict, const char* key, int64_t length);
PB_API void pbDictSetStringKeyCstr(PbDict** dict, const char* key, int64_t length, PbObj* value);
PB_API void pbDictDelStringKeyCstr(PbDict** dict, const char* key, int64_t length);

PB_API PB_NEW(PbObj) pbDictStringKeyWcstr(PbDict* dict, const wchar_t* key, int64_t length);
PB_API bool pbDictHasStringKeyWcstr(PbDict* dict, const wchar_t* key, int64_t length);
PB_API int64_t pbDictIndexOfStringKeyWcstr(PbDict* dict, const wchar_t* key, int64_t length);
PB_API void pbDictSetStringKeyWcstr(PbDict** dict, const wchar_t* key, int64_t length, PbObj* value);
PB_API void pbDictDelStringKeyWcstr(PbDict** dict, const wchar_t* key, int64_t length);
