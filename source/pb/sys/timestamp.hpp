#pragma once

#include <cstdint>

/// Milliseconds of the monotonic clock, from an unspecified start.
int64_t pb___Timestamp();
