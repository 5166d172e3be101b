/// Names what an alert wakes. With its last reference it lets go of its target and wakes nothing any more, even
/// where it is still registered.
#pragma once

#include <pb/pb_exec.h>

PB_DECLARE_CLASS(PB_API, PbAlertable, pbAlertable);

/// Schedules the process.
PB_API PB_NEW(PbAlertable) pbAlertableCreateWithProcess(PbProcess* process);
/// Unblocks the barrier.
PB_API PB_NEW(PbAlertable) pbAlertableCreateWithBarrier(PbBarrier* barrier);
/// Writes the event into the queue, which it does not keep open.
PB_API PB_NEW(PbAlertable) pbAlertableCreateWithEventQueue(PbEventQueue* queue, PbObj* event);
/// Asserts the signal.
PB_API PB_NEW(PbAlertable) pbAlertableCreateWithSignal(PbSignal* signal);
/// Sets the alert.
PB_API PB_NEW(PbAlertable) pbAlertableCreateWithAlert(PbAlert* alert);
/// Calls the function under a lock: it must be short, and must not release this alertable. The argument may be null.
PB_API PB_NEW(PbAlertable) pbAlertableCreateWithSignalFunc(PbSignalFunc function, PbObj* argument);

/// Wakes the target directly.
PB_API void pb___AlertableAlert(PbAlertable* alertable);
