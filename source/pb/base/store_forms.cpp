#include <pb/pb_store_forms.h>

#include <pb/pb_store.h>
#include <pb/pb_string.h>

#include "base/forms.hpp"

// Each form makes the string `address` and hands it to the plain operation. `leading` are the parameters before the
// address and `arguments` those of the plain call, both in parentheses; a setter adds the type of its `value`.

// clang-format off
#define FIRST(first, ...) first

#define DEFINE_TEXT_FORM(Form, Char, Result, name, leading, arguments, ...)                                    \
    Result name##Form(PB_UNPACK leading, const Char* text, int64_t length __VA_OPT__(, __VA_ARGS__ value)) {   \
        const Ref address = pbStringCreateFrom##Form(text, length);                                            \
        return name arguments;                                                                                 \
    }

#define DEFINE_FORMAT_FORM(Form, formatParameters, formatArguments, last, Result, name, leading, arguments, ...) \
    Result name##Form(PB_UNPACK leading, PB_UNPACK formatParameters __VA_OPT__(, __VA_ARGS__ value), ...) {    \
        Ref<PbString> address;                                                                                 \
        PB_WITH_ARG_LIST(FIRST(__VA_OPT__(value,) last,),                                                      \
                         address = pbStringCreateFrom##Form##ArgList(PB_UNPACK formatArguments, args));        \
        return name arguments;                                                                                 \
    }

#define DEFINE_TEXT_FORMS(...)                                                                                 \
    DEFINE_TEXT_FORM(Cstr, char, __VA_ARGS__)                                                                  \
    DEFINE_TEXT_FORM(Wcstr, wchar_t, __VA_ARGS__)

#define DEFINE_FORMAT_FORMS(...)                                                                               \
    DEFINE_FORMAT_FORM(Format, (PbString* format), (format), format, __VA_ARGS__)                              \
    DEFINE_FORMAT_FORM(FormatCstr, (const char* format, int64_t length), (format, length), length, __VA_ARGS__) \
    DEFINE_FORMAT_FORM(FormatWcstr, (const wchar_t* format, int64_t length), (format, length), length, __VA_ARGS__)

#define DEFINE_FORMS(...) DEFINE_TEXT_FORMS(__VA_ARGS__) DEFINE_FORMAT_FORMS(__VA_ARGS__)

DEFINE_FORMS(bool,             pbStoreHasAddress, (PbStore* store),                  (store, address))
DEFINE_FORMS(bool,             pbStoreHasValue,   (PbStore* store),                  (store, address))
DEFINE_FORMS(bool,             pbStoreHasStore,   (PbStore* store),                  (store, address))
DEFINE_FORMS(PB_NEW(PbString), pbStoreValue,      (PbStore* store),                  (store, address))
DEFINE_FORMS(PB_NEW(PbStore),  pbStoreStore,      (PbStore* store),                  (store, address))
DEFINE_FORMS(bool,             pbStoreValueNull,  (PbStore* store),                  (store, address))
DEFINE_FORMS(bool,             pbStoreValueBool,  (PbStore* store, bool* result),    (store, result, address))
DEFINE_FORMS(bool,             pbStoreValueInt,   (PbStore* store, int64_t* result), (store, result, address))
DEFINE_FORMS(bool,             pbStoreValueReal,  (PbStore* store, double* result),  (store, result, address))

DEFINE_FORMS(void, pbStoreSetValue,     (PbStore** store), (store, address, value), PbString*)
DEFINE_FORMS(void, pbStoreSetValueNull, (PbStore** store), (store, address))
DEFINE_FORMS(void, pbStoreSetValueInt,  (PbStore** store), (store, address, value), int64_t)
DEFINE_FORMS(void, pbStoreSetValueReal, (PbStore** store), (store, address, value), double)
DEFINE_FORMS(void, pbStoreSetStore,     (PbStore** store), (store, address, value), PbStore*)
DEFINE_FORMS(void, pbStoreDel,          (PbStore** store), (store, address))

DEFINE_TEXT_FORMS(void,   pbStoreSetValueBool, (PbStore** store), (store, address, value), bool)
DEFINE_FORMAT_FORMS(void, pbStoreSetValueBool, (PbStore** store), (store, address, value != 0), int)
// clang-format on
