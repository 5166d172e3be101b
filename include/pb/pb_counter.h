/// A count of outstanding things, for whose end a thread can wait.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbCounter, pbCounter);

/// A counter at zero.
PB_API PB_NEW(PbCounter) pbCounterCreate(void);
PB_API int64_t pbCounterValue(PbCounter* ctr);
PB_API void pbCounterIncrement(PbCounter* ctr);
/// The value must be above zero.
PB_API void pbCounterDecrement(PbCounter* ctr);

PB_API void pbCounterWaitZero(PbCounter* ctr);
/// False when the time ran out first; -1 is no limit.
PB_API bool pbCounterWaitZeroTimed(PbCounter* ctr, int64_t milliseconds);
