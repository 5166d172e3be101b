/// Blocking the calling thread until a time has passed or a signal, which may be null, is asserted.
#pragma once

#include <pb/pb_obj.h>

/// Without a signal it never returns.
PB_API void pbSleep(PbSignal* optionalAbortSignal);
/// True when the signal is asserted, false when the time ran out; -1 is no limit.
PB_API bool pbSleepTimed(PbSignal* optionalAbortSignal, int64_t milliseconds);
