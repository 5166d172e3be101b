/*
 * Reads the monotonic clock in whole milliseconds, and at startup checks that it is fine enough
 * for that use. A clock that cannot be read aborts, so callers get no error value.
 */
#include "sys/timestamp.hpp"

#include <pb/pb_abort.h>

#include <ctime>

#include "runtime/components.hpp"

namespace {

constexpr int64_t nsPerMs = 1'000'000;

}  // namespace

void pb___TimestampStartup() {
    timespec resolution;
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) {
        PB_ABORT("failed to get clock resolution (CLOCK_MONOTONIC)");
    }
    PB_ASSERT(resolution.tv_sec == 0);
    PB_ASSERT(resolution.tv_nsec >= 0 && resolution.tv_nsec <= 10 * nsPerMs);
}

int64_t pb___Timestamp() {
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        PB_ABORT("failed to get time (CLOCK_MONOTONIC)");
    }
    PB_ASSERT_AS(now.tv_sec > 0 || (now.tv_sec == 0 && now.tv_nsec > 0),
                 "now.tv_sec > 0 || ( now.tv_sec == 0 && now.tv_nsec > 0 )");
    PB_ASSERT(now.tv_nsec >= 0 && now.tv_nsec < 1000 * nsPerMs);
    // The division drops the part below a millisecond: 5 s and 7,900,000 ns give 5007.
    return now.tv_sec * 1000 + now.tv_nsec / nsPerMs;
}
