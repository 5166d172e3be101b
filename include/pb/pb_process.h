/// The unit of asynchronous work: a function that a worker thread runs to completion each time it is scheduled.
///
/// A process never runs on two threads at once. Any number of schedules while it is queued give one run, and any
/// number during a run give exactly one more. Its function does not wait: it registers for a wake-up and returns.
#pragma once

#include <pb/pb_exec.h>
#include <pb/pb_process_domain.h>

typedef struct PbIdentifier PbIdentifier;
typedef struct PbProcessStatistics PbProcessStatistics;

enum {
    PB_PROCESS_PRIORITY_LOW = 0,
    PB_PROCESS_PRIORITY_HIGH = 1,
};
#define PB_PROCESS_PRIORITY_OK(priority) \
    ((priority) >= PB_PROCESS_PRIORITY_LOW && (priority) <= PB_PROCESS_PRIORITY_HIGH)

/// From a priority's name or number; -1 for any other text.
PB_API int64_t pbProcessPriorityFromString(PbString* text);
PB_API PB_NEW(PbString) pbProcessPriorityToString(int64_t priority);

PB_DECLARE_CLASS(PB_API, PbProcess, pbProcess);

typedef void (*PbProcessFunc)(PbObj* argument);

/// An idle process on the standard domain for the priority. It holds the argument, which may be null, until it has
/// been halted. The name is in upper or camel case, and may be a private one.
PB_API PB_NEW(PbProcess) pbProcessCreate(int64_t priority, PbProcessFunc processFunction, PbObj* argument,
                                         PbString* name);
PB_API PB_NEW(PbProcess) pbProcessCreateWithDomain(PbProcessDomain* domain, PbProcessFunc processFunction,
                                                   PbObj* argument, PbString* name);
PB_API PB_NEW(PbProcess) pb___ProcessCreate(int64_t priority, PbProcessFunc processFunction, PbObj* argument,
                                            const char* cname);
PB_API PB_NEW(PbProcess) pb___ProcessCreateWithDomain(PbProcessDomain* domain, PbProcessFunc processFunction,
                                                      PbObj* argument, const char* cname);

PB_API PB_NEW(PbProcessDomain) pbProcessDomain(PbProcess* process);
PB_API PB_NEW(PbString) pbProcessName(PbProcess* process);
PB_API PB_NEW(PbIdentifier) pbProcessIdentifier(PbProcess* process);

/// From any thread; neither blocks nor allocates.
PB_API void pbProcessSchedule(PbProcess* process);

/// A run in progress finishes. In place of the next one, the process ends and releases its argument.
PB_API void pbProcessHalt(PbProcess* process);
PB_API bool pbProcessHalted(PbProcess* process);

/// Whether a halt has taken effect, so that the function will not run again.
PB_API bool pbProcessEnd(PbProcess* process);
PB_API void pbProcessEndAddSignalable(PbProcess* process, PbSignalable* signalable);
PB_API void pbProcessEndDelSignalable(PbProcess* process, PbSignalable* signalable);
/// Blocks the thread, which must not be a worker, until the end.
PB_API void pb___ProcessEndWait(PbProcess* process);

/// Whether the calling thread is a worker of some domain.
PB_API bool pb___ProcessInProcess(void);
/// The index, among its domain's workers, of the one that runs the process unless trail optimisation takes it
/// elsewhere. It is fixed when the process is made.
PB_API int64_t pb___ProcessHomeWorker(PbProcess* process);

/// A snapshot with the intervals that the PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL flags ask for; null when the
/// process's domain keeps no statistics.
PB_API PB_NEW(PbProcessStatistics) pbProcessTryGatherStatistics(PbProcess* process, int64_t flags);
