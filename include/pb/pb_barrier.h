/// A gate that threads pass while it is open. Every blocking wait of the library stands on one.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbBarrier, pbBarrier);

PB_API PB_NEW(PbBarrier) pbBarrierCreate(bool blocked);
PB_API bool pbBarrierIsBlocked(PbBarrier* barrier);
PB_API void pbBarrierBlock(PbBarrier* barrier);
PB_API void pbBarrierUnblock(PbBarrier* barrier);

/// Blocks the thread until the barrier is open.
PB_API void pbBarrierPass(PbBarrier* barrier);
/// False when the time ran out first. The limit is on the monotonic clock; -1 is none.
PB_API bool pbBarrierPassTimed(PbBarrier* barrier, int64_t millisec);
