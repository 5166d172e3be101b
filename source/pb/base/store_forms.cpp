/*
 * Lets a caller of the store operations give the address as a char buffer, a wchar_t buffer or a
 * format instead of a ready string. Macros stamp out all the functions, and none of them touches
 * the store itself: each makes the string `text`, calls the plain operation and returns what that
 * returns. Asserts, fallback values and the outcome for a missing entry are therefore those of the
 * plain operation; for the reads, see store_read.cpp. When a plain operation changes its
 * parameters, the lists for it in both the text and the format half must change with it.
 */
#include <pb/pb_store_forms.h>

#include <pb/pb_store.h>
#include <pb/pb_string.h>

#include "base/forms.hpp"

// Each form makes the address, `text`, and hands it to the plain operation. `leading` are the parameters before the
// address and `arguments` those of the plain call, both in parentheses; a setter adds the type of its `value`.

/// Defines the Cstr and Wcstr forms of `name`.
#define DEFINE_TEXT_FORMS(cstrName, wcstrName, Result, name, leading, arguments, ...)                             \
    Result cstrName(PB_UNPACK leading, const char* address, int64_t length __VA_OPT__(, __VA_ARGS__ value)) {     \
        const Ref text = pbStringCreateFromCstr(address, length);                                                 \
        return name arguments;                                                                                    \
    }                                                                                                             \
    Result wcstrName(PB_UNPACK leading, const wchar_t* address, int64_t length __VA_OPT__(, __VA_ARGS__ value)) { \
        const Ref text = pbStringCreateFromWcstr(address, length);                                                \
        return name arguments;                                                                                    \
    }                                                                                                             \
    static_assert(true, "wants a semicolon")

// Expands to `bool pbStoreHasAddressCstr(PbStore* store, const char* address, int64_t length)` and
// its wchar_t twin, each returning `pbStoreHasAddress(store, text)`. `store` and `text` in the
// last list are names inside the generated body, so they must be spelled just as the parameter
// list and the macro spell them. `text` is a local there and is released only after the plain call
// has returned.
DEFINE_TEXT_FORMS(
    pbStoreHasAddressCstr,
    pbStoreHasAddressWcstr,
    bool,
    pbStoreHasAddress,
    (PbStore* store),
    (store, text));
DEFINE_TEXT_FORMS(pbStoreHasValueCstr, pbStoreHasValueWcstr, bool, pbStoreHasValue, (PbStore* store), (store, text));
DEFINE_TEXT_FORMS(pbStoreHasStoreCstr, pbStoreHasStoreWcstr, bool, pbStoreHasStore, (PbStore* store), (store, text));
// The result type repeats the PB_NEW of the plain operation, so the caller owns the returned
// string on the same terms whichever form it used.
DEFINE_TEXT_FORMS(pbStoreValueCstr, pbStoreValueWcstr, PB_NEW(PbString), pbStoreValue, (PbStore* store), (store, text));
DEFINE_TEXT_FORMS(pbStoreStoreCstr, pbStoreStoreWcstr, PB_NEW(PbStore), pbStoreStore, (PbStore* store), (store, text));
DEFINE_TEXT_FORMS(pbStoreValueNullCstr, pbStoreValueNullWcstr, bool, pbStoreValueNull, (PbStore* store), (store, text));
// `result` belongs to the leading parameters because the plain read takes it before the address.
// The order for callers is thus store, result, address, length.
DEFINE_TEXT_FORMS(
    pbStoreValueBoolCstr,
    pbStoreValueBoolWcstr,
    bool,
    pbStoreValueBool,
    (PbStore* store, bool* result),
    (store, result, text));
// The return value must be checked, since a failed read delivers -1, which is also a valid stored
// number.
DEFINE_TEXT_FORMS(
    pbStoreValueIntCstr,
    pbStoreValueIntWcstr,
    bool,
    pbStoreValueInt,
    (PbStore* store, int64_t* result),
    (store, result, text));
// A failed read delivers 0.0 and returns false.
DEFINE_TEXT_FORMS(
    pbStoreValueRealCstr,
    pbStoreValueRealWcstr,
    bool,
    pbStoreValueReal,
    (PbStore* store, double* result),
    (store, result, text));
// The seventh argument adds a last parameter, here `PbString* value`, giving
// `pbStoreSetValueCstr(store, address, length, value)`. The store is passed as PbStore**, the
// caller's own slot, so a pointer that the plain setter writes there reaches the caller.
DEFINE_TEXT_FORMS(
    pbStoreSetValueCstr,
    pbStoreSetValueWcstr,
    void,
    pbStoreSetValue,
    (PbStore** store),
    (store, text, value),
    PbString*);
// Without a seventh argument __VA_OPT__ drops the comma and the `value` parameter together, so
// this setter ends with the length.
DEFINE_TEXT_FORMS(
    pbStoreSetValueNullCstr,
    pbStoreSetValueNullWcstr,
    void,
    pbStoreSetValueNull,
    (PbStore** store),
    (store, text));
DEFINE_TEXT_FORMS(
    pbStoreSetValueIntCstr,
    pbStoreSetValueIntWcstr,
    void,
    pbStoreSetValueInt,
    (PbStore** store),
    (store, text, value),
    int64_t);
DEFINE_TEXT_FORMS(
    pbStoreSetValueRealCstr,
    pbStoreSetValueRealWcstr,
    void,
    pbStoreSetValueReal,
    (PbStore** store),
    (store, text, value),
    double);
// `value` is a whole sub-store here and is handed to the plain setter as it comes.
DEFINE_TEXT_FORMS(
    pbStoreSetStoreCstr,
    pbStoreSetStoreWcstr,
    void,
    pbStoreSetStore,
    (PbStore** store),
    (store, text, value),
    PbStore*);
// The generated body reads `return pbStoreDel(store, text);`. C++ allows this in a void function
// when the call is void too, so one macro body serves both reads and setters.
DEFINE_TEXT_FORMS(pbStoreDelCstr, pbStoreDelWcstr, void, pbStoreDel, (PbStore** store), (store, text));
// These forms have a fixed parameter list, so `value` can be a real bool. The format forms of the
// same setter need an int.
DEFINE_TEXT_FORMS(
    pbStoreSetValueBoolCstr,
    pbStoreSetValueBoolWcstr,
    void,
    pbStoreSetValueBool,
    (PbStore** store),
    (store, text, value),
    bool);

// After its three names this macro takes the same lists as DEFINE_TEXT_FORMS, and the call again
// relies on the macro to supply `text`, here made from the format.
PB_DEFINE_FORMAT_FORMS(
    pbStoreHasAddressFormat,
    pbStoreHasAddressFormatCstr,
    pbStoreHasAddressFormatWcstr,
    bool,
    pbStoreHasAddress,
    (PbStore* store),
    (store, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreHasValueFormat,
    pbStoreHasValueFormatCstr,
    pbStoreHasValueFormatWcstr,
    bool,
    pbStoreHasValue,
    (PbStore* store),
    (store, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreHasStoreFormat,
    pbStoreHasStoreFormatCstr,
    pbStoreHasStoreFormatWcstr,
    bool,
    pbStoreHasStore,
    (PbStore* store),
    (store, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreValueFormat,
    pbStoreValueFormatCstr,
    pbStoreValueFormatWcstr,
    PB_NEW(PbString),
    pbStoreValue,
    (PbStore* store),
    (store, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreStoreFormat,
    pbStoreStoreFormatCstr,
    pbStoreStoreFormatWcstr,
    PB_NEW(PbStore),
    pbStoreStore,
    (PbStore* store),
    (store, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreValueNullFormat,
    pbStoreValueNullFormatCstr,
    pbStoreValueNullFormatWcstr,
    bool,
    pbStoreValueNull,
    (PbStore* store),
    (store, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreValueBoolFormat,
    pbStoreValueBoolFormatCstr,
    pbStoreValueBoolFormatWcstr,
    bool,
    pbStoreValueBool,
    (PbStore* store, bool* result),
    (store, result, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreValueIntFormat,
    pbStoreValueIntFormatCstr,
    pbStoreValueIntFormatWcstr,
    bool,
    pbStoreValueInt,
    (PbStore* store, int64_t* result),
    (store, result, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreValueRealFormat,
    pbStoreValueRealFormatCstr,
    pbStoreValueRealFormatWcstr,
    bool,
    pbStoreValueReal,
    (PbStore* store, double* result),
    (store, result, text));
// As in the text forms, the type at the end declares `value`, and the call must mention that name
// for it to reach the setter.
PB_DEFINE_FORMAT_FORMS(
    pbStoreSetValueFormat,
    pbStoreSetValueFormatCstr,
    pbStoreSetValueFormatWcstr,
    void,
    pbStoreSetValue,
    (PbStore** store),
    (store, text, value),
    PbString*);
PB_DEFINE_FORMAT_FORMS(
    pbStoreSetValueNullFormat,
    pbStoreSetValueNullFormatCstr,
    pbStoreSetValueNullFormatWcstr,
    void,
    pbStoreSetValueNull,
    (PbStore** store),
    (store, text));
PB_DEFINE_FORMAT_FORMS(
    pbStoreSetValueIntFormat,
    pbStoreSetValueIntFormatCstr,
    pbStoreSetValueIntFormatWcstr,
    void,
    pbStoreSetValueInt,
    (PbStore** store),
    (store, text, value),
    int64_t);
PB_DEFINE_FORMAT_FORMS(
    pbStoreSetValueRealFormat,
    pbStoreSetValueRealFormatCstr,
    pbStoreSetValueRealFormatWcstr,
    void,
    pbStoreSetValueReal,
    (PbStore** store),
    (store, text, value),
    double);
PB_DEFINE_FORMAT_FORMS(
    pbStoreSetStoreFormat,
    pbStoreSetStoreFormatCstr,
    pbStoreSetStoreFormatWcstr,
    void,
    pbStoreSetStore,
    (PbStore** store),
    (store, text, value),
    PbStore*);
PB_DEFINE_FORMAT_FORMS(
    pbStoreDelFormat,
    pbStoreDelFormatCstr,
    pbStoreDelFormatWcstr,
    void,
    pbStoreDel,
    (PbStore** store),
    (store, text));
// The default argument promotions of C turn a bool into an int wherever variadic arguments are
// involved, so the type given is int and the call turns it back with `value != 0`. Any nonzero
// number therefore sets true: 2 arrives as true, 0 as false.
PB_DEFINE_FORMAT_FORMS(
    pbStoreSetValueBoolFormat,
    pbStoreSetValueBoolFormatCstr,
    pbStoreSetValueBoolFormatWcstr,
    void,
    pbStoreSetValueBool,
    (PbStore** store),
    (store, text, value != 0),
    int);
