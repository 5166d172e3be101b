/// Turns wake-ups into a sequence of event objects, first in, first out.
///
/// An event that equals a waiting one is not queued again, so it says that something happened at least once since it
/// was last read. A consumer misses nothing if it registers its alertable and then reads until it gets null.
#pragma once

#include <pb/pb_exec.h>

PB_DECLARE_CLASS(PB_API, PbEventQueue, pbEventQueue);

PB_API PB_NEW(PbEventQueue) pbEventQueueCreate(void);
PB_API void pbEventQueueWriteEvent(PbEventQueue* queue, PbObj* event);
/// Takes the oldest event out; null when none waits.
PB_API PB_NEW(PbObj) pbEventQueueReadEvent(PbEventQueue* queue);

/// The alertable is woken once, as soon as an event waits.
PB_API void pbEventQueueReadEventAddAlertable(PbEventQueue* queue, PbAlertable* alertable);
PB_API void pbEventQueueReadEventDelAlertable(PbEventQueue* queue, PbAlertable* alertable);

/// These write the event into the queue when they are woken.
PB_API PB_NEW(PbAlertable) pbEventQueueCreateAlertable(PbEventQueue* queue, PbObj* event);
PB_API PB_NEW(PbSignalable) pbEventQueueCreateSignalable(PbEventQueue* queue, PbObj* event);
