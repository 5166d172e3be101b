/// A JSON document in memory: a copy-on-write value that is equal only to itself.
///
/// An operation for one type aborts on a value of another. A number is kept as its text, and so is written as it was
/// read. The members of an object are in code-point order of their names.
#pragma once

#include <pb/pb_json_type.h>

typedef struct PbLocation PbLocation;

/// Whether the whole text is a number in JSON's grammar.
PB_API bool pbJsonValidateNumber(PbString* text);
/// JSON can carry every string.
PB_API bool pbJsonValidateString(PbString* text);
PB_API bool pbJsonValidateMemberName(PbString* text);

PB_DECLARE_CLASS(PB_API, PbJsonValue, pbJsonValue);

/// Null, false and true are shared constants.
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateNull(void);
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateFalse(void);
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateTrue(void);
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateBool(bool flag);
/// The text must be a valid number. It is an integer if it has only digits and fits, and a real unless it has an
/// exponent; so it can be both, or neither.
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateNumber(PbString* text);
/// A number that is an integer only.
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateInt(int64_t value);
/// A number that is a real only, with six fractional digits in its text, rounded to the nearest. The value must be
/// finite.
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateReal(double value);
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateString(PbString* string);
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateObject(void);
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateArray(void);
PB_API PB_NEW(PbJsonValue) pbJsonValueCreateFrom(PbJsonValue* source);

PB_API int64_t pbJsonValueType(PbJsonValue* val);
PB_API bool pbJsonValueIsNull(PbJsonValue* val);
PB_API bool pbJsonValueIsFalse(PbJsonValue* val);
PB_API bool pbJsonValueIsTrue(PbJsonValue* val);
PB_API bool pbJsonValueIsBool(PbJsonValue* val);
PB_API bool pbJsonValueIsNumber(PbJsonValue* val);
PB_API bool pbJsonValueIsInt(PbJsonValue* val);
PB_API bool pbJsonValueIsReal(PbJsonValue* val);
PB_API bool pbJsonValueIsString(PbJsonValue* val);
PB_API bool pbJsonValueIsObject(PbJsonValue* val);
PB_API bool pbJsonValueIsArray(PbJsonValue* val);

PB_API bool pbJsonValueBool(PbJsonValue* val);
PB_API PB_NEW(PbString) pbJsonValueNumber(PbJsonValue* val);
PB_API int64_t pbJsonValueInt(PbJsonValue* val);
PB_API double pbJsonValueReal(PbJsonValue* val);
PB_API PB_NEW(PbString) pbJsonValueString(PbJsonValue* val);

/// These put a shared constant in the value's place, which has no location.
PB_API void pbJsonValueSetNull(PbJsonValue** val);
PB_API void pbJsonValueSetFalse(PbJsonValue** val);
PB_API void pbJsonValueSetTrue(PbJsonValue** val);
PB_API void pbJsonValueSetBool(PbJsonValue** val, bool flag);

/// These keep the location, and nothing else.
PB_API void pbJsonValueSetNumber(PbJsonValue** val, PbString* text);
PB_API void pbJsonValueSetInt(PbJsonValue** val, int64_t value);
PB_API void pbJsonValueSetReal(PbJsonValue** val, double value);
PB_API void pbJsonValueSetString(PbJsonValue** val, PbString* string);
PB_API void pbJsonValueSetObject(PbJsonValue** val);
PB_API void pbJsonValueSetArray(PbJsonValue** val);

/// Where in a text the value began, or null.
PB_API PB_NEW(PbLocation) pbJsonValueLocation(PbJsonValue* val);
PB_API bool pbJsonValueHasLocation(PbJsonValue* val);
PB_API void pbJsonValueSetLocation(PbJsonValue** val, PbLocation* location);
PB_API void pbJsonValueDelLocation(PbJsonValue** val);

// Objects.

PB_API int64_t pbJsonValueObjectMembersLength(PbJsonValue* val);
/// From strings to JSON values.
PB_API PB_NEW(PbDict) pbJsonValueObjectMembersDict(PbJsonValue* val);
PB_API void pbJsonValueObjectSetMembersDict(PbJsonValue** val, PbDict* dict);

PB_API PB_NEW(PbString) pbJsonValueObjectMemberNameAt(PbJsonValue* val, int64_t idx);
PB_API PB_NEW(PbJsonValue) pbJsonValueObjectMemberValueAt(PbJsonValue* val, int64_t idx);
PB_API void pbJsonValueObjectSetMemberValueAt(PbJsonValue** val, int64_t idx, PbJsonValue* member);

/// Null when absent.
PB_API PB_NEW(PbJsonValue) pbJsonValueObjectMember(PbJsonValue* val, PbString* name);
PB_API bool pbJsonValueObjectHasMember(PbJsonValue* val, PbString* name);
PB_API void pbJsonValueObjectSetMember(PbJsonValue** val, PbString* name, PbJsonValue* member);
PB_API void pbJsonValueObjectDelMember(PbJsonValue** val, PbString* name);

// Arrays.

PB_API int64_t pbJsonValueArrayLength(PbJsonValue* val);
PB_API PB_NEW(PbVector) pbJsonValueArrayVector(PbJsonValue* val);
PB_API void pbJsonValueArraySetVector(PbJsonValue** val, PbVector* vector);

PB_API PB_NEW(PbJsonValue) pbJsonValueArrayAt(PbJsonValue* val, int64_t idx);
PB_API void pbJsonValueArraySetAt(PbJsonValue** val, int64_t idx, PbJsonValue* element);
PB_API void pbJsonValueArrayDelAt(PbJsonValue** val, int64_t idx);
PB_API void pbJsonValueArrayInsert(PbJsonValue** val, int64_t idx, PbJsonValue* element);
PB_API void pbJsonValueArrayPrepend(PbJsonValue** val, PbJsonValue* element);
PB_API void pbJsonValueArrayAppend(PbJsonValue** val, PbJsonValue* element);
