/// Plain values as immutable objects, so that containers can hold them. They compare by value.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbBoxedNull, pbBoxedNull);

/// The one instance, which reads "null".
PB_API PB_NEW(PbBoxedNull) pbBoxedNullCreate(void);

PB_DECLARE_CLASS(PB_API, PbBoxedBool, pbBoxedBool);

/// One of the two instances, which read "false" and "true".
PB_API PB_NEW(PbBoxedBool) pbBoxedBoolCreate(bool value);
PB_API bool pbBoxedBoolValue(PbBoxedBool* bbl);

PB_DECLARE_CLASS(PB_API, PbBoxedInt, pbBoxedInt);

PB_API PB_NEW(PbBoxedInt) pbBoxedIntCreate(int64_t value);
PB_API int64_t pbBoxedIntValue(PbBoxedInt* bi);

PB_DECLARE_CLASS(PB_API, PbBoxedReal, pbBoxedReal);

/// Compares as `pbRealCompare` does, and reads with six fraction digits.
PB_API PB_NEW(PbBoxedReal) pbBoxedRealCreate(double value);
PB_API double pbBoxedRealValue(PbBoxedReal* br);

PB_DECLARE_CLASS(PB_API, PbBoxedUnique, pbBoxedUnique);

/// A token that is equal only to itself.
PB_API PB_NEW(PbBoxedUnique) pbBoxedUniqueCreate(void);

PB_DECLARE_CLASS(PB_API, Pb___BoxedPointer, pb___BoxedPointer);

/// `freeFunc`, which may be null, gets the pointer when the last reference goes.
PB_API PB_NEW(Pb___BoxedPointer) pb___BoxedPointerCreate(void* value, void (*freeFunc)(void* value));
PB_API void* pb___BoxedPointerValue(Pb___BoxedPointer* bptr);
