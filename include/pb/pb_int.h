/// Arithmetic on the system's one integer type, with overflow either asked about or clamped.
#pragma once

#include <pb/pb_api.h>

/// Whether the result fits an integer.
PB_API bool pbIntAddOk(int64_t a, int64_t b);
PB_API bool pbIntSubOk(int64_t a, int64_t b);
PB_API bool pbIntMulOk(int64_t a, int64_t b);
PB_API bool pbIntDivOk(int64_t a, int64_t b);

/// The same questions without a call, for assertions.
#define PB_INT_ADD_OK(a, b) PB___INT_FITS(__builtin_add_overflow, a, b)
#define PB_INT_SUB_OK(a, b) PB___INT_FITS(__builtin_sub_overflow, a, b)
#define PB_INT_MUL_OK(a, b) PB___INT_FITS(__builtin_mul_overflow, a, b)
#define PB___INT_FITS(overflows, a, b)  \
    __extension__({                     \
        int64_t pb___result;            \
        !overflows(a, b, &pb___result); \
    })

/// A result that does not fit becomes PB_INT_MIN or PB_INT_MAX. Dividing by 0 aborts.
PB_API int64_t pbIntAddSaturating(int64_t a, int64_t b);
PB_API int64_t pbIntSubSaturating(int64_t a, int64_t b);
PB_API int64_t pbIntMulSaturating(int64_t a, int64_t b);
PB_API int64_t pbIntDivSaturating(int64_t a, int64_t b);
PB_API int64_t pbIntAbsSaturating(int64_t value);
/// Aborts for PB_INT_MIN.
PB_API int64_t pbIntAbs(int64_t value);

PB_API int64_t pbIntMin(int64_t a, int64_t b);
PB_API int64_t pbIntMax(int64_t a, int64_t b);
/// The bounds may come in either order.
PB_API int64_t pbIntConstrain(int64_t value, int64_t bound1, int64_t bound2);
/// The midpoint. A half goes up if either value is negative, and down otherwise.
PB_API int64_t pbIntMid(int64_t a, int64_t b);
PB_API void pbIntExchange(int64_t* a, int64_t* b);
/// Afterwards `*a <= *b`.
PB_API void pbIntSortPair(int64_t* a, int64_t* b);

/// Bits are numbered from 0, the least significant, to 63, the sign.
PB_API bool pbIntBitIsSet(int64_t value, int64_t bit);
PB_API int64_t pbIntBitSet(int64_t value, int64_t bit);
PB_API int64_t pbIntBitClear(int64_t value, int64_t bit);
/// Both bounds are included, and may come in either order.
PB_API int64_t pbIntBitSetRange(int64_t value, int64_t bit1, int64_t bit2);
PB_API int64_t pbIntBitClearRange(int64_t value, int64_t bit1, int64_t bit2);
/// The `count` most or least significant bits, 0 to 64 of them.
PB_API int64_t pbIntBitSetHighest(int64_t value, int64_t count);
PB_API int64_t pbIntBitClearHighest(int64_t value, int64_t count);
PB_API int64_t pbIntBitSetLowest(int64_t value, int64_t count);
PB_API int64_t pbIntBitClearLowest(int64_t value, int64_t count);
/// The number of the most or least significant bit that is set; -1 for 0.
PB_API int64_t pbIntBitHighest(int64_t value);
PB_API int64_t pbIntBitLowest(int64_t value);
PB_API int64_t pbIntBitCount(int64_t value);
