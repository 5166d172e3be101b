/// Named operating-system threads, for work that has to block. The runtime's shut-down waits for all of them.
#pragma once

#include <pb/pb_exec.h>

/// Spread over the range of real-time round-robin priorities, where the process may use those.
enum {
    PB_THREAD_PRIORITY_IDLE = 0,
    PB_THREAD_PRIORITY_LOWEST = 1,
    PB_THREAD_PRIORITY_LOW = 2,
    PB_THREAD_PRIORITY_NORMAL = 3,
    PB_THREAD_PRIORITY_HIGH = 4,
    PB_THREAD_PRIORITY_HIGHEST = 5,
    PB_THREAD_PRIORITY_CRITICAL = 6,
};
#define PB_THREAD_PRIORITY_OK(prio) ((prio) >= PB_THREAD_PRIORITY_IDLE && (prio) <= PB_THREAD_PRIORITY_CRITICAL)

/// From a priority's name or number; -1 for any other text.
PB_API int64_t pbThreadPriorityFromString(PbString* text);
PB_API PB_NEW(PbString) pbThreadPriorityToString(int64_t prio);

PB_DECLARE_CLASS(PB_API, PbThread, pbThread);

/// It finds its argument through `pbThreadThis`.
typedef void (*PbThreadFunc)(void);

/// A running thread with an upper-case name, or null when the system has none to give. The argument may be null.
PB_API PB_NEW(PbThread) pbThreadTrySpawn(PbString* name, int64_t priority, PbThreadFunc threadFunction,
                                         PbObj* argument);
/// The thread whose function is calling; null on a thread that was not spawned here.
PB_API PB_NEW(PbThread) pbThreadThis(void);

PB_API PB_NEW(PbString) pbThreadName(PbThread* thread);
PB_API int64_t pbThreadPriority(PbThread* thread);
/// Null when there is none, or once it was unlatched.
PB_API PB_NEW(PbObj) pbThreadArgument(PbThread* thread);
/// Takes the argument out of the thread.
PB_API PB_NEW(PbObj) pbThreadUnlatchArgument(PbThread* thread);

/// Whether the thread's function has returned.
PB_API bool pbThreadEnd(PbThread* thread);
PB_API void pbThreadEndAddSignalable(PbThread* thread, PbSignalable* signalable);
PB_API void pbThreadEndDelSignalable(PbThread* thread, PbSignalable* signalable);
/// Blocks until the end. The caller must be encapsulated (see pb_exec.h).
PB_API void pbThreadJoin(PbThread* thread);
