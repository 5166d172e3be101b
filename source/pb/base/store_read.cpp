// The typed reads of entries.
#include <pb/pb_store.h>

#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include "base/store.hpp"

using pb::StoreValue;

namespace {

/// Null unless the entry is there and of that kind.
template <class T>
T* only(PbObj* entry) {
    return pb::is<T>(entry) ? pb::as<T>(entry) : nullptr;
}

PbString* textOf(const StoreValue* value) {
    // Null passes through, so a missing entry and a sub-store both come out as a null string.
    return value ? value->text.get() : nullptr;
}

bool isNull(const StoreValue* value) {
    // Goes by the hint alone and never looks at the text. The comparison is for equality, so a
    // further hint bit beside it would make this false.
    return value && value->hints == PB___STORE_VALUE_HINT_NULL;
}

// Always writes `*result`, the parsed value or the fallback, and tells by its return value which
// it was. For an integer, a stored -1 gives true and -1, while a missing entry gives false and -1.
template <class T>
bool deliver(std::optional<T> parsed, T* result, T fallback) {
    PB_ASSERT(result);
    *result = parsed.value_or(fallback);
    return parsed.has_value();
}

bool readAs(const StoreValue* value, bool* result) {
    return deliver(value ? pb::parseBool(pb::chars(value->text), true) : std::nullopt, result, false);
}

bool readAs(const StoreValue* value, int64_t* result) {
    // `int64_t{-1}` rather than -1, because T is deduced from all three arguments and a plain int
    // would contradict the other two.
    return deliver(value ? pb::parseInt(pb::chars(value->text), -1) : std::nullopt, result, int64_t{-1});
}

bool readAs(const StoreValue* value, double* result) {
    return deliver(value ? pb::parseReal(pb::chars(value->text), -1) : std::nullopt, result, 0.0);
}

template <class T>
bool readAt(PbStore* store, T* result, int64_t index) {
    // Checked here as well, because the next step can return before deliver gets to check it.
    PB_ASSERT(result);
    const StoreValue* value = pb___StoreValueAt(store, index);
    // When the index holds no value, this returns false and leaves `*result` untouched, unlike the
    // reads by address, which then write the fallback. If there is a value that does not parse,
    // readAs writes the fallback here too.
    return value && readAs(value, result);
}

}  // namespace

// Null both when the address is missing and when it holds a sub-store; the reads by address built
// on this cannot tell the two apart.
StoreValue* pb___StoreValue(PbStore* store, PbString* address) {
    return only<StoreValue>(pb___StoreEntry(store, address));
}

bool pbStoreHasAddress(PbStore* store, PbString* address) {
    // The entry pointer converts to bool, so a value and a sub-store count alike.
    return pb___StoreEntry(store, address);
}

bool pbStoreHasValue(PbStore* store, PbString* address) {
    return pb___StoreValue(store, address);
}

bool pbStoreHasStore(PbStore* store, PbString* address) {
    return pb::is<PbStore>(pb___StoreEntry(store, address));
}

PB_NEW(PbString) pbStoreValue(PbStore* store, PbString* address) {
    return textOf(pb___StoreValue(store, address));
}

PB_NEW(PbStore) pbStoreStore(PbStore* store, PbString* address) {
    return only<PbStore>(pb___StoreEntry(store, address));
}

bool pbStoreValueNull(PbStore* store, PbString* address) {
    return isNull(pb___StoreValue(store, address));
}

bool pbStoreValueBool(PbStore* store, bool* result, PbString* address) {
    return readAs(pb___StoreValue(store, address), result);
}

bool pbStoreValueInt(PbStore* store, int64_t* result, PbString* address) {
    return readAs(pb___StoreValue(store, address), result);
}

bool pbStoreValueReal(PbStore* store, double* result, PbString* address) {
    return readAs(pb___StoreValue(store, address), result);
}

StoreValue* pb___StoreValueAt(PbStore* store, int64_t index) {
    // The counterpart of pb___StoreValue by position, with the same null for a sub-store.
    return only<StoreValue>(pb___StoreEntryAt(store, index));
}

bool pbStoreHasValueAt(PbStore* store, int64_t index) {
    return pb___StoreValueAt(store, index);
}

bool pbStoreHasStoreAt(PbStore* store, int64_t index) {
    return pb::is<PbStore>(pb___StoreEntryAt(store, index));
}

PB_NEW(PbString) pbStoreValueAt(PbStore* store, int64_t index) {
    return textOf(pb___StoreValueAt(store, index));
}

PB_NEW(PbStore) pbStoreStoreAt(PbStore* store, int64_t index) {
    return only<PbStore>(pb___StoreEntryAt(store, index));
}

bool pbStoreValueNullAt(PbStore* store, int64_t index) {
    return isNull(pb___StoreValueAt(store, index));
}

bool pbStoreValueBoolAt(PbStore* store, bool* result, int64_t index) {
    return readAt(store, result, index);
}

bool pbStoreValueIntAt(PbStore* store, int64_t* result, int64_t index) {
    return readAt(store, result, index);
}

bool pbStoreValueRealAt(PbStore* store, double* result, int64_t index) {
    return readAt(store, result, index);
}
