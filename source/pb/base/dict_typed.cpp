// Plain values and texts as keys.
#include <pb/pb_dict.h>

#include <pb/pb_boxed.h>
#include <pb/pb_string.h>

// clang-format off
/// Defines the five members of a kind of key, named with the words around "Key": `make` is the key, an expression
/// over the parameters that follow it.
#define DEFINE_KEYS(Kind, After, make, ...)                                                              \
    PB_NEW(PbObj) pbDict##Kind##Key##After(PbDict* dict __VA_OPT__(, ) __VA_ARGS__) {                    \
        return pbDictObjKey(dict, Ref<PbObj>(make));                                                     \
    }                                                                                                    \
    bool pbDictHas##Kind##Key##After(PbDict* dict __VA_OPT__(, ) __VA_ARGS__) {                          \
        return pbDictHasObjKey(dict, Ref<PbObj>(make));                                                  \
    }                                                                                                    \
    int64_t pbDictIndexOf##Kind##Key##After(PbDict* dict __VA_OPT__(, ) __VA_ARGS__) {                   \
        return pbDictIndexOfObjKey(dict, Ref<PbObj>(make));                                              \
    }                                                                                                    \
    void pbDictSet##Kind##Key##After(PbDict** dict, __VA_ARGS__ __VA_OPT__(, ) PbObj* value) {           \
        pbDictSetObjKey(dict, Ref<PbObj>(make), value);                                                  \
    }                                                                                                    \
    void pbDictDel##Kind##Key##After(PbDict** dict __VA_OPT__(, ) __VA_ARGS__) {                         \
        pbDictDelObjKey(dict, Ref<PbObj>(make));                                                         \
    }

DEFINE_KEYS(Null,       ,      pbBoxedNullCreate())
DEFINE_KEYS(Bool,       ,      pbBoxedBoolCreate(key), bool key)
DEFINE_KEYS(Int,        ,      pbBoxedIntCreate(key),  int64_t key)
DEFINE_KEYS(Real,       ,      pbBoxedRealCreate(key), double key)
DEFINE_KEYS(Sort,       ,      pb::obj(key),           PbSort* key)
DEFINE_KEYS(Identifier, ,      pb::obj(key),           PbIdentifier* key)
DEFINE_KEYS(String,     ,      pb::obj(key),           PbString* key)
DEFINE_KEYS(String,     Cstr,  pbStringCreateFromCstr(key, length),  const char* key, int64_t length)
DEFINE_KEYS(String,     Wcstr, pbStringCreateFromWcstr(key, length), const wchar_t* key, int64_t length)
// clang-format on
