/// A one-shot latch: once asserted it stays so, and everything registered on it is woken exactly once.
///
/// Registering on an asserted signal wakes the target at once and keeps nothing. Adding twice and removing what is not
/// there do nothing. Targets are woken on the asserting thread under the signal's lock, so chains must not form a
/// cycle, and a function target must not touch the signal that calls it.
#pragma once

#include <pb/pb_exec.h>

PB_DECLARE_CLASS(PB_API, PbSignal, pbSignal);

PB_API PB_NEW(PbSignal) pbSignalCreate(void);
PB_API bool pbSignalAsserted(PbSignal* signal);
/// Wakes the waiting threads, then signalables, chained signals, alerts and barriers, in this order.
PB_API void pbSignalAssert(PbSignal* signal);

/// Blocks the thread until the signal is asserted.
PB_API void pbSignalWait(PbSignal* signal);
/// False when the time ran out first; -1 is no limit.
PB_API bool pbSignalWaitTimed(PbSignal* signal, int64_t milliseconds);

PB_API void pbSignalAddSignalable(PbSignal* signal, PbSignalable* signalable);
PB_API void pbSignalDelSignalable(PbSignal* signal, PbSignalable* signalable);
PB_API void pbSignalAddSignal(PbSignal* signal, PbSignal* chainedSignal);
PB_API void pbSignalDelSignal(PbSignal* signal, PbSignal* chainedSignal);
PB_API void pbSignalAddAlert(PbSignal* signal, PbAlert* alert);
PB_API void pbSignalDelAlert(PbSignal* signal, PbAlert* alert);
PB_API void pbSignalAddBarrier(PbSignal* signal, PbBarrier* waitBarrier);
PB_API void pbSignalDelBarrier(PbSignal* signal, PbBarrier* waitBarrier);

/// Whether anything of the four kinds is registered. Waiting threads do not count.
PB_API bool pbSignalHasSignalables(PbSignal* signal);
