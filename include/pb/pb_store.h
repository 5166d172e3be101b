/// Stores: the hierarchical record that carries options, status and IPC payloads. A copy-on-write value.
///
/// Each entry is a value (a text) or a sub-store, and has both an address and a position. A keyed store keeps its
/// entries in code-point order of their addresses. A managed array keeps them in the order given, and their addresses
/// are their positions, padded with zeros to one width: "00" to "10" for eleven entries.
///
/// Reads never fail: an entry that is absent or of the other kind gives null or false. An invalid address and a
/// position outside the store abort, so check addresses from outside with `pbStoreAddressOk`.
#pragma once

#include <pb/pb_obj.h>
#include <pb/pb_store_forms.h>

typedef struct PbLocation PbLocation;

enum {
    PB_STORE_HINT_ARRAY = 1,          ///< The encoders write the entries as a list, without their addresses.
    PB_STORE_HINT_ARRAY_MANAGED = 2,  ///< The addresses follow from the positions. Needs PB_STORE_HINT_ARRAY.
};

/// 0, 1 or 3.
PB_API int64_t pbStoreHintsNormalize(int64_t hints);
PB_API int64_t pbStoreHintsFromString(PbString* text);
PB_API PB_NEW(PbString) pbStoreHintsToString(int64_t hints);

/// What a value of a store was set as. Hints steer the encoders only: the typed reads parse the text.
enum {
    PB___STORE_VALUE_HINT_NULL = 1,  ///< The text is empty.
    PB___STORE_VALUE_HINT_BOOL = 2,  ///< The text is "true" or "false".
    PB___STORE_VALUE_HINT_INT = 4,   ///< The text is a decimal without "+" or leading zeros.
    PB___STORE_VALUE_HINT_REAL = 8,  ///< The text is such a decimal with six fractional digits, "NAN" or "INF".
};

/// The low four bits.
PB_API int64_t pb___StoreValueHintsNormalize(int64_t hints);
PB_API int64_t pb___StoreValueHintsFromString(PbString* text);
PB_API PB_NEW(PbString) pb___StoreValueHintsToString(int64_t hints);

/// Whether the text is not empty and holds only ASCII letters, digits, "_", "-" and ".".
PB_API bool pbStoreAddressOk(PbString* address);

/// Stores compare by hints, entries and location; so do their values.
PB_DECLARE_CLASS(PB_API, PbStore, pbStore);

PB_API PB_NEW(PbStore) pbStoreCreate(void);
/// An empty managed array.
PB_API PB_NEW(PbStore) pbStoreCreateArray(void);
PB_API PB_NEW(PbStore) pbStoreCreateWithHints(int64_t hints);
PB_API PB_NEW(PbStore) pbStoreCreateFrom(PbStore* source);

PB_API int64_t pbStoreHints(PbStore* store);
/// A store that becomes managed loses its addresses; one that stops being managed keeps those it had.
PB_API void pbStoreSetHints(PbStore** store, int64_t hints);

PB_API int64_t pbStoreLength(PbStore* store);
/// Removes the entries; hints and location stay.
PB_API void pbStoreClear(PbStore** store);

/// Where in a text the store was read, or null.
PB_API PB_NEW(PbLocation) pbStoreLocation(PbStore* store);
PB_API bool pbStoreHasLocation(PbStore* store);
PB_API void pbStoreSetLocation(PbStore** store, PbLocation* location);
PB_API void pbStoreDelLocation(PbStore** store);

// By address. pb_store_forms.h has these for addresses given as characters or as a format.

PB_API bool pbStoreHasAddress(PbStore* store, PbString* address);
PB_API bool pbStoreHasValue(PbStore* store, PbString* address);
PB_API bool pbStoreHasStore(PbStore* store, PbString* address);
PB_API PB_NEW(PbString) pbStoreValue(PbStore* store, PbString* address);
PB_API PB_NEW(PbStore) pbStoreStore(PbStore* store, PbString* address);
/// Whether the value was set as null. An empty text is not null.
PB_API bool pbStoreValueNull(PbStore* store, PbString* address);

/// The typed reads parse the whole text, however it was set: "0x1F" is an integer, and any number is a boolean.
/// When they fail, the result is false, -1 or 0.0.
PB_API bool pbStoreValueBool(PbStore* store, bool* result, PbString* address);
PB_API bool pbStoreValueInt(PbStore* store, int64_t* result, PbString* address);
PB_API bool pbStoreValueReal(PbStore* store, double* result, PbString* address);

/// These replace an entry of either kind. A managed array stops being managed.
PB_API void pbStoreSetValue(PbStore** store, PbString* address, PbString* value);
PB_API void pbStoreSetValueNull(PbStore** store, PbString* address);
PB_API void pbStoreSetValueBool(PbStore** store, PbString* address, bool value);
PB_API void pbStoreSetValueInt(PbStore** store, PbString* address, int64_t value);
/// A real is kept with six fractional digits, rounded to the nearest.
PB_API void pbStoreSetValueReal(PbStore** store, PbString* address, double value);
PB_API void pbStoreSetStore(PbStore** store, PbString* address, PbStore* subStore);
PB_API void pbStoreDel(PbStore** store, PbString* address);

// By position.

PB_API PB_NEW(PbString) pbStoreAddressAt(PbStore* store, int64_t index);
PB_API bool pbStoreHasValueAt(PbStore* store, int64_t index);
PB_API bool pbStoreHasStoreAt(PbStore* store, int64_t index);
PB_API PB_NEW(PbString) pbStoreValueAt(PbStore* store, int64_t index);
PB_API PB_NEW(PbStore) pbStoreStoreAt(PbStore* store, int64_t index);
PB_API bool pbStoreValueNullAt(PbStore* store, int64_t index);

/// As the typed reads by address, except that a sub-store leaves the result untouched.
PB_API bool pbStoreValueBoolAt(PbStore* store, bool* result, int64_t index);
PB_API bool pbStoreValueIntAt(PbStore* store, int64_t* result, int64_t index);
PB_API bool pbStoreValueRealAt(PbStore* store, double* result, int64_t index);

/// The entry keeps its address.
PB_API void pbStoreSetValueAt(PbStore** store, int64_t index, PbString* value);
PB_API void pbStoreSetValueNullAt(PbStore** store, int64_t index);
PB_API void pbStoreSetValueBoolAt(PbStore** store, int64_t index, bool value);
PB_API void pbStoreSetValueIntAt(PbStore** store, int64_t index, int64_t value);
PB_API void pbStoreSetValueRealAt(PbStore** store, int64_t index, double value);
PB_API void pbStoreSetStoreAt(PbStore** store, int64_t index, PbStore* subStore);
PB_API void pbStoreDelAt(PbStore** store, int64_t index);

// As an array. Any other store becomes a managed array first.

/// The position is from 0 to the length.
PB_API void pbStoreInsertValue(PbStore** store, int64_t index, PbString* value);
PB_API void pbStoreInsertValueNull(PbStore** store, int64_t index);
PB_API void pbStoreInsertValueBool(PbStore** store, int64_t index, bool value);
PB_API void pbStoreInsertValueInt(PbStore** store, int64_t index, int64_t value);
PB_API void pbStoreInsertValueReal(PbStore** store, int64_t index, double value);
PB_API void pbStoreInsertStore(PbStore** store, int64_t index, PbStore* subStore);

PB_API void pbStorePrependValue(PbStore** store, PbString* value);
PB_API void pbStorePrependValueNull(PbStore** store);
PB_API void pbStorePrependValueBool(PbStore** store, bool value);
PB_API void pbStorePrependValueInt(PbStore** store, int64_t value);
PB_API void pbStorePrependValueReal(PbStore** store, double value);
PB_API void pbStorePrependStore(PbStore** store, PbStore* subStore);

PB_API void pbStoreAppendValue(PbStore** store, PbString* value);
PB_API void pbStoreAppendValueNull(PbStore** store);
PB_API void pbStoreAppendValueBool(PbStore** store, bool value);
PB_API void pbStoreAppendValueInt(PbStore** store, int64_t value);
PB_API void pbStoreAppendValueReal(PbStore** store, double value);
PB_API void pbStoreAppendStore(PbStore** store, PbStore* subStore);
