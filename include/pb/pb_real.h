/// Reals: IEEE 754 doubles.
#pragma once

#include <pb/pb_api.h>

PB_API bool pbRealIsNan(double value);
/// Both mean: neither NaN nor infinite.
PB_API bool pbRealIsFinite(double value);
PB_API bool pbRealOk(double value);

/// Equal within 2^-52, whatever the magnitude. NaN equals nothing.
PB_API bool pbRealEquals(double a, double b);
PB_API bool pbRealEqualsInt(double a, int64_t b);
/// -1, 0 or 1, with the same tolerance; 1 if either value is NaN.
PB_API int64_t pbRealCompare(double a, double b);
PB_API int64_t pbRealCompareInt(double a, int64_t b);

/// Rounds towards zero.
PB_API double pbRealTrunc(double value);
/// Rounds towards zero and saturates; NaN gives PB_INT_MIN.
PB_API int64_t pbRealToInt(double value);
