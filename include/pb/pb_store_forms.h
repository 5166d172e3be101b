/// The by-address operations of pb_store.h, with the address given in five other ways: as UTF-8 (Cstr), as wide
/// characters (Wcstr), or as a format with its arguments. The length -1 means up to the terminating NUL.
#pragma once

#include <pb/pb_obj.h>

PB_API bool pbStoreHasAddressCstr(PbStore* store, const char* address, int64_t length);
PB_API bool pbStoreHasAddressWcstr(PbStore* store, const wchar_t* address, int64_t length);
PB_API bool pbStoreHasAddressFormat(PbStore* store, PbString* format, ...);
PB_API bool pbStoreHasAddressFormatCstr(PbStore* store, const char* format, int64_t length, ...);
PB_API bool pbStoreHasAddressFormatWcstr(PbStore* store, const wchar_t* format, int64_t length, ...);

PB_API bool pbStoreHasValueCstr(PbStore* store, const char* address, int64_t length);
PB_API bool pbStoreHasValueWcstr(PbStore* store, const wchar_t* address, int64_t length);
PB_API bool pbStoreHasValueFormat(PbStore* store, PbString* format, ...);
PB_API bool pbStoreHasValueFormatCstr(PbStore* store, const char* format, int64_t length, ...);
PB_API bool pbStoreHasValueFormatWcstr(PbStore* store, const wchar_t* format, int64_t length, ...);

PB_API bool pbStoreHasStoreCstr(PbStore* store, const char* address, int64_t length);
PB_API bool pbStoreHasStoreWcstr(PbStore* store, const wchar_t* address, int64_t length);
PB_API bool pbStoreHasStoreFormat(PbStore* store, PbString* format, ...);
PB_API bool pbStoreHasStoreFormatCstr(PbStore* store, const char* format, int64_t length, ...);
PB_API bool pbStoreHasStoreFormatWcstr(PbStore* store, const wchar_t* format, int64_t length, ...);

PB_API PB_NEW(PbString) pbStoreValueCstr(PbStore* store, const char* address, int64_t length);
PB_API PB_NEW(PbString) pbStoreValueWcstr(PbStore* store, const wchar_t* address, int64_t length);
PB_API PB_NEW(PbString) pbStoreValueFormat(PbStore* store, PbString* format, ...);
PB_API PB_NEW(PbString) pbStoreValueFormatCstr(PbStore* store, const char* format, int64_t length, ...);
PB_API PB_NEW(PbString) pbStoreValueFormatWcstr(PbStore* store, const wchar_t* format, int64_t length, ...);

PB_API PB_NEW(PbStore) pbStoreStoreCstr(PbStore* store, const char* address, int64_t length);
PB_API PB_NEW(PbStore) pbStoreStoreWcstr(PbStore* store, const wchar_t* address, int64_t length);
PB_API PB_NEW(PbStore) pbStoreStoreFormat(PbStore* store, PbString* format, ...);
PB_API PB_NEW(PbStore) pbStoreStoreFormatCstr(PbStore* store, const char* format, int64_t length, ...);
PB_API PB_NEW(PbStore) pbStoreStoreFormatWcstr(PbStore* store, const wchar_t* format, int64_t length, ...);

PB_API bool pbStoreValueNullCstr(PbStore* store, const char* address, int64_t length);
PB_API bool pbStoreValueNullWcstr(PbStore* store, const wchar_t* address, int64_t length);
PB_API bool pbStoreValueNullFormat(PbStore* store, PbString* format, ...);
PB_API bool pbStoreValueNullFormatCstr(PbStore* store, const char* format, int64_t length, ...);
PB_API bool pbStoreValueNullFormatWcstr(PbStore* store, const wchar_t* format, int64_t length, ...);

PB_API bool pbStoreValueBoolCstr(PbStore* store, bool* result, const char* address, int64_t length);
PB_API bool pbStoreValueBoolWcstr(PbStore* store, bool* result, const wchar_t* address, int64_t length);
PB_API bool pbStoreValueBoolFormat(PbStore* store, bool* result, PbString* format, ...);
PB_API bool pbStoreValueBoolFormatCstr(PbStore* store, bool* result, const char* format, int64_t length, ...);
PB_API bool pbStoreValueBoolFormatWcstr(PbStore* store, bool* result, const wchar_t* format, int64_t length, ...);

PB_API bool pbStoreValueIntCstr(PbStore* store, int64_t* result, const char* address, int64_t length);
PB_API bool pbStoreValueIntWcstr(PbStore* store, int64_t* result, const wchar_t* address, int64_t length);
PB_API bool pbStoreValueIntFormat(PbStore* store, int64_t* result, PbString* format, ...);
PB_API bool pbStoreValueIntFormatCstr(PbStore* store, int64_t* result, const char* format, int64_t length, ...);
PB_API bool pbStoreValueIntFormatWcstr(PbStore* store, int64_t* result, const wchar_t* format, int64_t length, ...);

PB_API bool pbStoreValueRealCstr(PbStore* store, double* result, const char* address, int64_t length);
PB_API bool pbStoreValueRealWcstr(PbStore* store, double* result, const wchar_t* address, int64_t length);
PB_API bool pbStoreValueRealFormat(PbStore* store, double* result, PbString* format, ...);
PB_API bool pbStoreValueRealFormatCstr(PbStore* store, double* result, const char* format, int64_t length, ...);
PB_API bool pbStoreValueRealFormatWcstr(PbStore* store, double* result, const wchar_t* format, int64_t length, ...);

PB_API void pbStoreSetValueCstr(PbStore** store, const char* address, int64_t length, PbString* value);
PB_API void pbStoreSetValueWcstr(PbStore** store, const wchar_t* address, int64_t length, PbString* value);
PB_API void pbStoreSetValueFormat(PbStore** store, PbString* format, PbString* value, ...);
PB_API void pbStoreSetValueFormatCstr(PbStore** store, const char* format, int64_t length, PbString* value, ...);
PB_API void pbStoreSetValueFormatWcstr(PbStore** store, const wchar_t* format, int64_t length, PbString* value, ...);

PB_API void pbStoreSetValueNullCstr(PbStore** store, const char* address, int64_t length);
PB_API void pbStoreSetValueNullWcstr(PbStore** store, const wchar_t* address, int64_t length);
PB_API void pbStoreSetValueNullFormat(PbStore** store, PbString* format, ...);
PB_API void pbStoreSetValueNullFormatCstr(PbStore** store, const char* format, int64_t length, ...);
PB_API void pbStoreSetValueNullFormatWcstr(PbStore** store, const wchar_t* format, int64_t length, ...);

PB_API void pbStoreSetValueBoolCstr(PbStore** store, const char* address, int64_t length, bool value);
PB_API void pbStoreSetValueBoolWcstr(PbStore** store, const wchar_t* address, int64_t length, bool value);
/// The value is an `int` because a `bool` cannot stand before variable arguments.
PB_API void pbStoreSetValueBoolFormat(PbStore** store, PbString* format, int value, ...);
PB_API void pbStoreSetValueBoolFormatCstr(PbStore** store, const char* format, int64_t length, int value, ...);
PB_API void pbStoreSetValueBoolFormatWcstr(PbStore** store, const wchar_t* format, int64_t length, int value, ...);

PB_API void pbStoreSetValueIntCstr(PbStore** store, const char* address, int64_t length, int64_t value);
PB_API void pbStoreSetValueIntWcstr(PbStore** store, const wchar_t* address, int64_t length, int64_t value);
PB_API void pbStoreSetValueIntFormat(PbStore** store, PbString* format, int64_t value, ...);
PB_API void pbStoreSetValueIntFormatCstr(PbStore** store, const char* format, int64_t length, int64_t value, ...);
PB_API void pbStoreSetValueIntFormatWcstr(PbStore** store, const wchar_t* format, int64_t length, int64_t value, ...);

PB_API void pbStoreSetValueRealCstr(PbStore** store, const char* address, int64_t length, double value);
PB_API void pbStoreSetValueRealWcstr(PbStore** store, const wchar_t* address, int64_t length, double value);
PB_API void pbStoreSetValueRealFormat(PbStore** store, PbString* format, double value, ...);
PB_API void pbStoreSetValueRealFormatCstr(PbStore** store, const char* format, int64_t length, double value, ...);
PB_API void pbStoreSetValueRealFormatWcstr(PbStore** store, const wchar_t* format, int64_t length, double value, ...);

PB_API void pbStoreSetStoreCstr(PbStore** store, const char* address, int64_t length, PbStore* subStore);
PB_API void pbStoreSetStoreWcstr(PbStore** store, const wchar_t* address, int64_t length, PbStore* subStore);
PB_API void pbStoreSetStoreFormat(PbStore** store, PbString* format, PbStore* subStore, ...);
PB_API void pbStoreSetStoreFormatCstr(PbStore** store, const char* format, int64_t length, PbStore* subStore, ...);
PB_API void pbStoreSetStoreFormatWcstr(PbStore** store, const wchar_t* format, int64_t length, PbStore* subStore, ...);

PB_API void pbStoreDelCstr(PbStore** store, const char* address, int64_t length);
PB_API void pbStoreDelWcstr(PbStore** store, const wchar_t* address, int64_t length);
PB_API void pbStoreDelFormat(PbStore** store, PbString* format, ...);
PB_API void pbStoreDelFormatCstr(PbStore** store, const char* format, int64_t length, ...);
PB_API void pbStoreDelFormatWcstr(PbStore** store, const wchar_t* format, int64_t length, ...);
