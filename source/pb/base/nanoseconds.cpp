/*
 * Converts between milliseconds and nanoseconds, with a separate function for each way of treating
 * overflow or a remainder.
 */
#include <pb/pb_nanoseconds.h>

#include <pb/pb_abort.h>
#include <pb/pb_int.h>

namespace {

constexpr int64_t perMillisecond = 1'000'000;

}  // namespace

int64_t pbNanosecondsTryConvertFromMilliseconds(int64_t milliseconds) {
    PB_ASSERT(milliseconds >= 0);
    // Dividing the limit keeps the test itself from overflowing: 9,223,372,036,854 ms still
    // converts, one more gives -1.
    return milliseconds <= PB_INT_MAX / perMillisecond ? milliseconds * perMillisecond : -1;
}

int64_t pbNanosecondsConvertFromMillisecondsSaturating(int64_t milliseconds) {
    PB_ASSERT(milliseconds >= 0);
    return pbIntMulSaturating(milliseconds, perMillisecond);
}

int64_t pbNanosecondsConvertToMillisecondsTruncate(int64_t nanoseconds) {
    PB_ASSERT_AS(PB_NANOSECONDS_OK(nanoseconds), "PB_NANOSECONDS_OK( nanoseconds )");
    return nanoseconds / perMillisecond;
}

int64_t pbNanosecondsConvertToMillisecondsExtend(int64_t nanoseconds) {
    // Rounds up: 1,000,001 ns gives 1 + 1 = 2 ms, while 1,000,000 ns stays 1 ms.
    return pbNanosecondsConvertToMillisecondsTruncate(nanoseconds) + (nanoseconds % perMillisecond != 0 ? 1 : 0);
}
