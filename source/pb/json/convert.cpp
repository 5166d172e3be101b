/*
 * Converts stores to JSON values and back, by mutual recursion. Going to JSON, toJson sends a
 * nested store back to pbJsonConvertFromStore and a plain value to toScalar; going to a store,
 * toEntry sends objects and arrays back to pbJsonConvertToStore and the rest to toStoreValue.
 * Source locations are carried over at every level. A member whose name is no valid store address
 * is dropped, so a round trip may lose members.
 */
#include <pb/pb_json_convert.h>

#include <pb/cxx/dict.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <cmath>

#include "base/store.hpp"
#include "json/value.hpp"

namespace {

// The setter gets the slot rather than the object, so it may put another object there. The result
// is therefore read from `object` after the call. A null location leaves the object as it was
// made.
template <auto setLocation, class T>
Ref<T> located(Ref<T> object, PbLocation* location) {
    if (location) {
        setLocation(object.slot(), location);
    }
    return object;
}

// The hint decides first, then the text. A literal without a bool or int hint becomes a number
// only if it reads as a finite real, because JSON has no form for infinity or NaN.
Ref<PbJsonValue> toScalar(const pb::StoreValue& value) {
    if (value.hints == PB___STORE_VALUE_HINT_NULL) {
        return pbJsonValueCreateNull();
    }
    if (value.isLiteral()) {
        const std::u32string_view text = pb::chars(value.text);
        if (value.hints == PB___STORE_VALUE_HINT_BOOL) {
            return pbJsonValueCreateBool(text == U"true");
        }
        if (value.hints == PB___STORE_VALUE_HINT_INT) {
            return pb::make<PbJsonValue>(PB_JSON_TYPE_NUMBER, value.text, pb::parseInt(text, 10));
        }
        // The text is kept, as encoding the real anew could lower its last digit.
        if (const std::optional real = pb::parseReal(text, 10); real && std::isfinite(*real)) {
            return pb::make<PbJsonValue>(PB_JSON_TYPE_NUMBER, value.text, std::nullopt, real);
        }
    }
    // Reached by values that are not literals and by literals that are no finite real.
    return pbJsonValueCreateString(value.text);
}

Ref<PbJsonValue> toJson(PbObj* entry) {
    if (pb::is<PbStore>(entry)) {
        return pbJsonConvertFromStore(pbStoreFrom(entry));
    }
    const pb::StoreValue& value = *pb::as<pb::StoreValue>(entry);
    return located<pbJsonValueSetLocation>(toScalar(value), value.location);
}

Ref<pb::StoreValue> toStoreValue(const PbJsonValue& value) {
    if (value.type == PB_JSON_TYPE_NULL) {
        return pb___StoreValueCreateNull();
    }
    if (value.type == PB_JSON_TYPE_FALSE || value.type == PB_JSON_TYPE_TRUE) {
        return pb___StoreValueCreateBool(value.type == PB_JSON_TYPE_TRUE);
    }
    // A number with an integer is stored as one, even if it also had a real. What holds neither,
    // such as a string, is stored by its text.
    if (value.integer) {
        return pb___StoreValueCreateInt(*value.integer);
    }
    if (value.real) {
        return pb___StoreValueCreateRealFromText(value.text, *value.real);
    }
    return pb___StoreValueCreate(value.text);
}

pb::New<PbObj> toEntry(PbJsonValue* value) {
    // Having members or elements is what marks a container here. pbJsonConvertToStore sets the
    // location itself, so only the scalar branch needs `located`.
    if (value->members || value->elements) {
        return pbJsonConvertToStore(value);
    }
    return located<pb___StoreValueSetLocation>(toStoreValue(*value), value->location);
}

Ref<PbStore> toKeyedStore(PbDict* members) {
    Ref store = pbStoreCreate();
    for (const auto [name, member] : pb::entries<PbString, PbJsonValue>(members)) {
        if (pbStoreAddressOk(name)) {
            pb___StoreSetEntry(store.slot(), name, toEntry(member));
        }
    }
    return store;
}

Ref<PbStore> toArrayStore(PbVector* elements) {
    Ref store = pbStoreCreateArray();
    for (PbJsonValue* element : pb::elements<PbJsonValue>(elements)) {
        pb___StoreAppendEntry(store.slot(), toEntry(element));
    }
    return store;
}

}  // namespace

// One loop serves both kinds: the array hint picks the container, and entries are taken in index
// order. The address of an entry is used only for objects.
PB_NEW(PbJsonValue) pbJsonConvertFromStore(PbStore* store) {
    const bool isArray = pbStoreHints(store) & PB_STORE_HINT_ARRAY;
    Ref value = isArray ? pbJsonValueCreateArray() : pbJsonValueCreateObject();
    for (int64_t index = 0; index < pbStoreLength(store); ++index) {
        const Ref child = toJson(pb___StoreEntryAt(store, index));
        if (isArray) {
            pbJsonValueArrayAppend(value.slot(), child);
        } else {
            pbJsonValueObjectSetMember(value.slot(), Ref(pbStoreAddressAt(store, index)), child);
        }
    }
    value->location = pbStoreLocation(store);
    return value;
}

PB_NEW(PbStore) pbJsonConvertToStore(PbJsonValue* value) {
    // toArrayStore gets whatever has no members, so a scalar must be stopped here.
    PB_ASSERT_AS(pbJsonValueIsObject(value) || pbJsonValueIsArray(value),
                 "pbJsonValueIsObject( value ) || pbJsonValueIsArray( value )");
    return located<pbStoreSetLocation>(value->members ? toKeyedStore(value->members) : toArrayStore(value->elements),
                                       value->location);
}
