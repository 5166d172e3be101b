// Plain values, texts and formats as elements.
#include <pb/pb_vector.h>

#include <pb/pb_boxed.h>
#include <pb/pb_string.h>

#include "base/forms.hpp"

// clang-format off
// Each verb: the words of its name around the kind, its parameters before the value's, and how it stores `element`.
#define FOR_EACH_VERB(DEFINE, ...)                                                                      \
    DEFINE(Insert,  , (PbVector** vec, int64_t idx), pbVectorInsertObj(vec, idx, element), __VA_ARGS__) \
    DEFINE(Prepend, , (PbVector** vec),              pbVectorPrependObj(vec, element),     __VA_ARGS__) \
    DEFINE(Append,  , (PbVector** vec),              pbVectorAppendObj(vec, element),      __VA_ARGS__) \
    DEFINE(Set,   At, (PbVector** vec, int64_t idx), pbVectorSetObjAt(vec, idx, element),  __VA_ARGS__)

/// A member that stores `make`, an expression over the parameters that follow it.
#define VALUE(Verb, After, leading, store, Kind, make, ...)                             \
    void pbVector##Verb##Kind##After(PB_UNPACK leading __VA_OPT__(, ) __VA_ARGS__) {    \
        const Ref<PbObj> element(make);                                                 \
        store;                                                                          \
    }

/// The same with variable arguments after the parameter `last`, which `make` reads as `args`.
#define FORMATTED(Verb, After, leading, store, Kind, make, last, ...)                   \
    void pbVector##Verb##Kind##After(PB_UNPACK leading, __VA_ARGS__, ...) {             \
        Ref<PbObj> element;                                                             \
        PB_WITH_ARG_LIST(last, element = Ref<PbObj>(make));                             \
        store;                                                                          \
    }

FOR_EACH_VERB(VALUE, Null,        pbBoxedNullCreate())
FOR_EACH_VERB(VALUE, Bool,        pbBoxedBoolCreate(value), bool value)
FOR_EACH_VERB(VALUE, Int,         pbBoxedIntCreate(value),  int64_t value)
FOR_EACH_VERB(VALUE, Real,        pbBoxedRealCreate(value), double value)
FOR_EACH_VERB(VALUE, String,      pb::obj(value),           PbString* value)
FOR_EACH_VERB(VALUE, StringCstr,  pbStringCreateFromCstr(text, length),  const char* text, int64_t length)
FOR_EACH_VERB(VALUE, StringWcstr, pbStringCreateFromWcstr(text, length), const wchar_t* text, int64_t length)

/// The members of a kind of format, whose text is the element.
#define FORMATS(Form, parameters, arguments, last, ...)                                                        \
    FOR_EACH_VERB(FORMATTED, String##Form, pbStringCreateFrom##Form##ArgList(PB_UNPACK arguments, args), last, \
                  PB_UNPACK parameters)

PB_FOR_EACH_FORMAT(FORMATS, )
// clang-format on
