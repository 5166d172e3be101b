// Plain values and texts as keys.
#include <pb/pb_dict.h>

#include <pb/pb_boxed.h>
#include <pb/pb_string.h>

/// Defines the five members of a kind of key: `make` is the key, an expression over the parameters that follow it.
#define DEFINE_KEYS(objKey, hasKey, indexOfKey, setKey, delKey, make, ...) \
    PB_NEW(PbObj) objKey(PbDict* dict __VA_OPT__(, ) __VA_ARGS__) {        \
        return pbDictObjKey(dict, Ref<PbObj>(make));                       \
    }                                                                      \
    bool hasKey(PbDict* dict __VA_OPT__(, ) __VA_ARGS__) {                 \
        return pbDictHasObjKey(dict, Ref<PbObj>(make));                    \
    }                                                                      \
    int64_t indexOfKey(PbDict* dict __VA_OPT__(, ) __VA_ARGS__) {          \
        return pbDictIndexOfObjKey(dict, Ref<PbObj>(make));                \
    }                                                                      \
    void setKey(PbDict** dict, __VA_ARGS__ __VA_OPT__(, ) PbObj* value) {  \
        pbDictSetObjKey(dict, Ref<PbObj>(make), value);                    \
    }                                                                      \
    void delKey(PbDict** dict __VA_OPT__(, ) __VA_ARGS__) {                \
        pbDictDelObjKey(dict, Ref<PbObj>(make));                           \
    }                                                                      \
    static_assert(true, "wants a semicolon")

// With no parameters after the key, __VA_OPT__ drops the extra comma, so the setter becomes
// pbDictSetNullKey(dict, value) and the other four members take the dictionary alone.
DEFINE_KEYS(
    pbDictNullKey,
    pbDictHasNullKey,
    pbDictIndexOfNullKey,
    pbDictSetNullKey,
    pbDictDelNullKey,
    pbBoxedNullCreate());
DEFINE_KEYS(
    pbDictBoolKey,
    pbDictHasBoolKey,
    pbDictIndexOfBoolKey,
    pbDictSetBoolKey,
    pbDictDelBoolKey,
    pbBoxedBoolCreate(key),
    bool key);
// The integer is boxed for each call, and the Ref around it lasts until the dictionary call
// returns. PbEnum uses this kind of key to get from a value back to its name.
DEFINE_KEYS(
    pbDictIntKey,
    pbDictHasIntKey,
    pbDictIndexOfIntKey,
    pbDictSetIntKey,
    pbDictDelIntKey,
    pbBoxedIntCreate(key),
    int64_t key);
DEFINE_KEYS(
    pbDictRealKey,
    pbDictHasRealKey,
    pbDictIndexOfRealKey,
    pbDictSetRealKey,
    pbDictDelRealKey,
    pbBoxedRealCreate(key),
    double key);
// The caller's object is itself the key here, seen as a PbObj through pb::obj, so nothing is
// boxed.
DEFINE_KEYS(
    pbDictSortKey,
    pbDictHasSortKey,
    pbDictIndexOfSortKey,
    pbDictSetSortKey,
    pbDictDelSortKey,
    pb::obj(key),
    PbSort* key);
DEFINE_KEYS(
    pbDictIdentifierKey,
    pbDictHasIdentifierKey,
    pbDictIndexOfIdentifierKey,
    pbDictSetIdentifierKey,
    pbDictDelIdentifierKey,
    pb::obj(key),
    PbIdentifier* key);
// The text is taken as it is, without trimming or folding. A caller that wants names to match in
// either case folds the key first, as PbEnvironment does.
DEFINE_KEYS(
    pbDictStringKey,
    pbDictHasStringKey,
    pbDictIndexOfStringKey,
    pbDictSetStringKey,
    pbDictDelStringKey,
    pb::obj(key),
    PbString* key);
// The parentheses around (key, length) keep that comma from splitting the macro argument, while
// the two parameters at the end both land in __VA_ARGS__. In the setter the value follows them:
// (dict, key, length, value).
DEFINE_KEYS(
    pbDictStringKeyCstr,
    pbDictHasStringKeyCstr,
    pbDictIndexOfStringKeyCstr,
    pbDictSetStringKeyCstr,
    pbDictDelStringKeyCstr,
    pbStringCreateFromCstr(key, length),
    const char* key,
    int64_t length);
// A string is built from the characters at each call, for lookups too, so code that uses one key
// repeatedly does less work by making a PbString once and calling the pbDictStringKey family.
DEFINE_KEYS(
    pbDictStringKeyWcstr,
    pbDictHasStringKeyWcstr,
    pbDictIndexOfStringKeyWcstr,
    pbDictSetStringKeyWcstr,
    pbDictDelStringKeyWcstr,
    pbStringCreateFromWcstr(key, length),
    const wchar_t* key,
    int64_t length);
