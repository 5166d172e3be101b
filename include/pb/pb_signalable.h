/// Names what a signal wakes. With its last reference it lets go of its target and wakes nothing any more, even
/// where it is still registered.
#pragma once

#include <pb/pb_exec.h>

PB_DECLARE_CLASS(PB_API, PbSignalable, pbSignalable);

/// Schedules the process.
PB_API PB_NEW(PbSignalable) pbSignalableCreateWithProcess(PbProcess* process);
/// Unblocks the barrier.
PB_API PB_NEW(PbSignalable) pbSignalableCreateWithBarrier(PbBarrier* barrier);
/// Writes the event into the queue, which it does not keep open.
PB_API PB_NEW(PbSignalable) pbSignalableCreateWithEventQueue(PbEventQueue* queue, PbObj* event);
/// Asserts the signal.
PB_API PB_NEW(PbSignalable) pbSignalableCreateWithSignal(PbSignal* signal);
/// Sets the alert.
PB_API PB_NEW(PbSignalable) pbSignalableCreateWithAlert(PbAlert* alert);
/// Calls the function under a lock: it must be short, and must not release this signalable. The argument may be null.
PB_API PB_NEW(PbSignalable) pbSignalableCreateWithSignalFunc(PbSignalFunc function, PbObj* argument);

/// Wakes the target directly.
PB_API void pb___SignalableSignal(PbSignalable* signalable);
