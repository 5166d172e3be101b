/// A one-shot wake-up. Scheduling replaces any earlier deadline, and releasing the timer cancels it. One thread fires
/// all timers; none may still be scheduled when the runtime shuts down.
#pragma once

#include <pb/pb_exec.h>

typedef struct PbTime PbTime;

/// As a delay: a random one from 20 to 60 minutes.
#define PB_TIMER_DELAY_RANDOM (PB_INT_MAX - 0x4711)

PB_DECLARE_CLASS(PB_API, PbTimer, pbTimer);

/// Schedules the process.
PB_API PB_NEW(PbTimer) pbTimerCreateWithProcess(PbProcess* process);
/// Unblocks the barrier.
PB_API PB_NEW(PbTimer) pbTimerCreateWithBarrier(PbBarrier* barrier);
/// Writes the event into the queue.
PB_API PB_NEW(PbTimer) pbTimerCreateWithEventQueue(PbEventQueue* queue, PbObj* event);
/// Asserts the signal.
PB_API PB_NEW(PbTimer) pbTimerCreateWithSignal(PbSignal* signal);
/// Sets the alert.
PB_API PB_NEW(PbTimer) pbTimerCreateWithAlert(PbAlert* alert);
/// Calls the function on the timer thread; it may schedule timers. The argument may be null.
PB_API PB_NEW(PbTimer) pbTimerCreateWithSignalFunc(PbSignalFunc function, PbObj* argument);

/// The delay counts from `pbTimestamp`. It must not be negative, nor so long that the deadline overflows.
PB_API void pbTimerSchedule(PbTimer* timer, int64_t milliseconds);
/// For a delay from configuration or a peer: any value will do. A negative one is 0; a huge one is cut to centuries.
PB_API void pbTimerScheduleCapped(PbTimer* timer, int64_t milliseconds);
/// At a value of `pbTimestamp`, from 0 to below PB_INT_MAX.
PB_API void pbTimerScheduleAt(PbTimer* timer, int64_t timestamp);
/// At a time of the system clock, whose changes it follows. It may fire up to a second late.
PB_API void pbTimerScheduleAtTime(PbTimer* timer, PbTime* at);
/// The timer counts as scheduled, and never fires.
PB_API void pbTimerScheduleInfinite(PbTimer* timer);

/// True from scheduling until the timer fires or is unscheduled.
PB_API bool pbTimerScheduled(PbTimer* timer);
/// Takes no lock. A timer that expires at this moment is either cancelled or fired, never both.
PB_API void pbTimerUnschedule(PbTimer* timer);

/// A lingering timer still fires after its last reference has gone.
PB_API void pb___TimerSetLinger(PbTimer* timer, bool linger);
