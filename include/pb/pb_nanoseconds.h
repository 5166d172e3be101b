/// Conversions between milliseconds and nanoseconds, neither of which may be negative.
#pragma once

#include <pb/pb_api.h>

#define PB_NANOSECONDS_OK(nanoseconds) ((nanoseconds) >= 0)

/// -1 if the result does not fit.
PB_API int64_t pbNanosecondsTryConvertFromMilliseconds(int64_t milliseconds);
PB_API int64_t pbNanosecondsConvertFromMillisecondsSaturating(int64_t milliseconds);
/// Rounds down.
PB_API int64_t pbNanosecondsConvertToMillisecondsTruncate(int64_t nanoseconds);
/// Rounds up.
PB_API int64_t pbNanosecondsConvertToMillisecondsExtend(int64_t nanoseconds);
