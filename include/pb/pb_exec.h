/// What the execution layer knows of each thread, and the types that its classes share.
#pragma once

#include <pb/pb_obj.h>

// The classes that wake each other.
typedef struct PbAlert PbAlert;
typedef struct PbAlertable PbAlertable;
typedef struct PbBarrier PbBarrier;
typedef struct PbEventQueue PbEventQueue;
typedef struct PbProcess PbProcess;
typedef struct PbSignalable PbSignalable;

/// The function that a signalable, an alertable or a timer calls. The argument may be null.
typedef void (*PbSignalFunc)(PbObj* argument);

/// A place in a run queue. Its owner embeds it, so that queueing never allocates.
typedef struct PbExecListItem {
    PbObj* owner;
    struct PbExecListItem* prev;
    struct PbExecListItem* next;
} PbExecListItem;

typedef struct PbExecList {
    PbExecListItem* first;
    PbExecListItem* last;
} PbExecList;

/// A thread's state. It belongs to the base library.
typedef struct PbExecBlock {
    int64_t magicNumber;
    bool encapsulated;
    int64_t processDomainToken;  ///< The domain whose worker this thread is, or -1.
    PbExecList processQueue;     ///< What the worker runs next.
    int64_t runStart;            ///< When the process run in progress started, or 0.
} PbExecBlock;

PB_API __thread PbExecBlock pb___exec_block;

/// Moves the thread's block into `saved` and starts a fresh, encapsulated one. Encapsulations nest. The thread that
/// started the runtime and every spawned thread are inside one.
PB_API void pb___ExecEncapsulateBegin(PbExecBlock* saved);
PB_API void pb___ExecEncapsulateEnd(PbExecBlock* saved);
/// Calls the function inside an encapsulation.
PB_API void pb___ExecEncapsulate(void (*function)(void* argument), void* argument);
PB_API bool pb___ExecEncapsulated(void);
PB_API void pb___ExecCheckEncapsulated(void);

/// The number of processors that the calling thread may use, or -1.
PB_API int64_t pb___ExecSystemProcessorCount(void);

/// Monotonic milliseconds. Inside a process run it is always the time at which the run started.
PB_API int64_t pbTimestamp(void);
/// How much later `a` is than `b`; 0 when it is not later.
PB_API int64_t pbTimestampDiff(int64_t a, int64_t b);
