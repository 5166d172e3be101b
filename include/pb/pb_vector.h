/// Vectors: copy-on-write sequences of objects of any sort, never null. Both ends are cheap to change, and up to 64
/// elements need no memory besides the object.
///
/// Vectors compare element by element, the shorter one first, and read "<a, b>". C++ iterates with <pb/cxx/vector.hpp>.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbVector, pbVector);

/// The shared empty vector.
PB_API PB_NEW(PbVector) pbVectorCreate(void);
/// Takes over the references in `src` and, unless `count` is 0, the array itself, which comes from `pbMemAllocN`.
PB_API PB_NEW(PbVector) pbVectorCreateFromObjsUse(PbObj** src, int64_t count);
/// Takes over the references in `src`; the array stays the caller's.
PB_API PB_NEW(PbVector) pbVectorCreateFromObjsCopy(PbObj* const* src, int64_t count);

PB_API int64_t pbVectorLength(PbVector* vec);
/// The elements, borrowed until the vector is changed or freed.
PB_API PbObj* const* pbVectorBacking(PbVector* vec);
PB_API PB_NEW(PbObj) pbVectorObjAt(PbVector* vec, int64_t idx);
PB_API PbSort* pbVectorSortAt(PbVector* vec, int64_t idx);
/// True for an empty vector.
PB_API bool pbVectorContainsOnly(PbVector* vec, PbSort* sort);
/// The first index of an equal object (`compare`) or of this very object; -1 if there is none.
PB_API int64_t pbVectorIndexOfObj(PbVector* vec, PbObj* obj, bool compare);
PB_API bool pbVectorHasObj(PbVector* vec, PbObj* obj, bool compare);

// Copying from another vector: all of it, its first (Leading) or last (Trailing) `count` elements, the `count` from
// `offset` on (Inner), or all but those (Outer). A vector given as its own source or element stands for the value
// that it had before the call.

PB_API PB_NEW(PbVector) pbVectorCreateFrom(PbVector* src);
PB_API PB_NEW(PbVector) pbVectorCreateFromLeading(PbVector* src, int64_t count);
PB_API PB_NEW(PbVector) pbVectorCreateFromTrailing(PbVector* src, int64_t count);
PB_API PB_NEW(PbVector) pbVectorCreateFromInner(PbVector* src, int64_t offset, int64_t count);
PB_API PB_NEW(PbVector) pbVectorCreateFromOuter(PbVector* src, int64_t offset, int64_t count);
PB_API PB_NEW(PbVector) pbVectorCreateFromObj(PbObj* obj);

PB_API void pbVectorInsert(PbVector** vec, int64_t idx, PbVector* src);
PB_API void pbVectorInsertLeading(PbVector** vec, int64_t idx, PbVector* src, int64_t count);
PB_API void pbVectorInsertTrailing(PbVector** vec, int64_t idx, PbVector* src, int64_t count);
PB_API void pbVectorInsertInner(PbVector** vec, int64_t idx, PbVector* src, int64_t offset, int64_t count);
PB_API void pbVectorInsertOuter(PbVector** vec, int64_t idx, PbVector* src, int64_t offset, int64_t count);
PB_API void pbVectorInsertObjs(PbVector** vec, int64_t idx, PbObj* const* src, int64_t count);
PB_API void pbVectorInsertObj(PbVector** vec, int64_t idx, PbObj* obj);

PB_API void pbVectorPrepend(PbVector** vec, PbVector* src);
PB_API void pbVectorPrependLeading(PbVector** vec, PbVector* src, int64_t count);
PB_API void pbVectorPrependTrailing(PbVector** vec, PbVector* src, int64_t count);
PB_API void pbVectorPrependInner(PbVector** vec, PbVector* src, int64_t offset, int64_t count);
PB_API void pbVectorPrependOuter(PbVector** vec, PbVector* src, int64_t offset, int64_t count);
PB_API void pbVectorPrependObjs(PbVector** vec, PbObj* const* src, int64_t count);
PB_API void pbVectorPrependObj(PbVector** vec, PbObj* obj);

PB_API void pbVectorAppend(PbVector** vec, PbVector* src);
PB_API void pbVectorAppendLeading(PbVector** vec, PbVector* src, int64_t count);
PB_API void pbVectorAppendTrailing(PbVector** vec, PbVector* src, int64_t count);
PB_API void pbVectorAppendInner(PbVector** vec, PbVector* src, int64_t offset, int64_t count);
PB_API void pbVectorAppendOuter(PbVector** vec, PbVector* src, int64_t offset, int64_t count);
PB_API void pbVectorAppendObjs(PbVector** vec, PbObj* const* src, int64_t count);
PB_API void pbVectorAppendObj(PbVector** vec, PbObj* obj);

/// The index -1 prepends, and the length appends.
PB_API void pbVectorSetObjAt(PbVector** vec, int64_t idx, PbObj* item);

PB_API void pbVectorClear(PbVector** vec);
PB_API void pbVectorDelAt(PbVector** vec, int64_t idx);
PB_API void pbVectorDelLeading(PbVector** vec, int64_t count);
PB_API void pbVectorDelTrailing(PbVector** vec, int64_t count);
PB_API void pbVectorDelInner(PbVector** vec, int64_t offset, int64_t count);
PB_API void pbVectorDelOuter(PbVector** vec, int64_t offset, int64_t count);

/// Push adds at the back and Pop removes there. The vector must not be empty for Pop.
PB_API void pbVectorPush(PbVector** vec, PbObj* obj);
PB_API PB_NEW(PbObj) pbVectorPop(PbVector** vec);
/// Mind the names: Shift adds at the front and Unshift removes there. The vector must not be empty for Unshift.
PB_API void pbVectorShift(PbVector** vec, PbObj* obj);
PB_API PB_NEW(PbObj) pbVectorUnshift(PbVector** vec);
/// Appends, taking over the references in `src`.
PB_API void pb___VectorPushNoRetain(PbVector** vec, PbObj* const* src, int64_t count);

PB_API void pbVectorReverse(PbVector** vec);
PB_API void pbVectorShuffle(PbVector** vec);
/// Sorts in ascending order of `pbObjCompare`.
PB_API void pbVectorQsort(PbVector** vec);
/// Replaces every element by its text.
PB_API void pbVectorStringize(PbVector** vec);

// Plain values are stored boxed (pb_boxed.h), texts and formats as strings. The length -1 means up to the text's NUL.
// The Set functions take the indexes of pbVectorSetObjAt.

PB_API void pbVectorInsertNull(PbVector** vec, int64_t idx);
PB_API void pbVectorPrependNull(PbVector** vec);
PB_API void pbVectorAppendNull(PbVector** vec);
PB_API void pbVectorSetNullAt(PbVector** vec, int64_t idx);

PB_API void pbVectorInsertBool(PbVector** vec, int64_t idx, bool value);
PB_API void pbVectorPrependBool(PbVector** vec, bool value);
PB_API void pbVectorAppendBool(PbVector** vec, bool value);
PB_API void pbVectorSetBoolAt(PbVector** vec, int64_t idx, bool value);

PB_API void pbVectorInsertInt(PbVector** vec, int64_t idx, int64_t value);
PB_API void pbVectorPrependInt(PbVector** vec, int64_t value);
PB_API void pbVectorAppendInt(PbVector** vec, int64_t value);
PB_API void pbVectorSetIntAt(PbVector** vec, int64_t idx, int64_t value);

PB_API void pbVectorInsertReal(PbVector** vec, int64_t idx, double value);
PB_API void pbVectorPrependReal(PbVector** vec, double value);
PB_API void pbVectorAppendReal(PbVector** vec, double value);
PB_API void pbVectorSetRealAt(PbVector** vec, int64_t idx, double value);

PB_API void pbVectorInsertString(PbVector** vec, int64_t idx, PbString* value);
PB_API void pbVectorPrependString(PbVector** vec, PbString* value);
PB_API void pbVectorAppendString(PbVector** vec, PbString* value);
PB_API void pbVectorSetStringAt(PbVector** vec, int64_t idx, PbString* value);

PB_API void pbVectorInsertStringCstr(PbVector** vec, int64_t idx, const char* text, int64_t length);
PB_API void pbVectorPrependStringCstr(PbVector** vec, const char* text, int64_t length);
PB_API void pbVectorAppendStringCstr(PbVector** vec, const char* text, int64_t length);
PB_API void pbVectorSetStringCstrAt(PbVector** vec, int64_t idx, const char* text, int64_t length);

PB_API void pbVectorInsertStringWcstr(PbVector** vec, int64_t idx, const wchar_t* text, int64_t length);
PB_API void pbVectorPrependStringWcstr(PbVector** vec, const wchar_t* text, int64_t length);
PB_API void pbVectorAppendStringWcstr(PbVector** vec, const wchar_t* text, int64_t length);
PB_API void pbVectorSetStringWcstrAt(PbVector** vec, int64_t idx, const wchar_t* text, int64_t length);

PB_API void pbVectorInsertStringFormat(PbVector** vec, int64_t idx, PbString* format, ...);
PB_API void pbVectorPrependStringFormat(PbVector** vec, PbString* format, ...);
PB_API void pbVectorAppendStringFormat(PbVector** vec, PbString* format, ...);
PB_API void pbVectorSetStringFormatAt(PbVector** vec, int64_t idx, PbString* format, ...);

PB_API void pbVectorInsertStringFormatCstr(PbVector** vec, int64_t idx, const char* format, int64_t length, ...);
PB_API void pbVectorPrependStringFormatCstr(PbVector** vec, const char* format, int64_t length, ...);
PB_API void pbVectorAppendStringFormatCstr(PbVector** vec, const char* format, int64_t length, ...);
PB_API void pbVectorSetStringFormatCstrAt(PbVector** vec, int64_t idx, const char* format, int64_t length, ...);

PB_API void pbVectorInsertStringFormatWcstr(PbVector** vec, int64_t idx, const wchar_t* format, int64_t length, ...);
PB_API void pbVectorPrependStringFormatWcstr(PbVector** vec, const wchar_t* format, int64_t length, ...);
PB_API void pbVectorAppendStringFormatWcstr(PbVector** vec, const wchar_t* format, int64_t length, ...);
PB_API void pbVectorSetStringFormatWcstrAt(PbVector** vec, int64_t idx, const wchar_t* format, int64_t length, ...);
