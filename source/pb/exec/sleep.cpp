/*
 * Sleeps on a private signal chained to the abort signal, so an abort, even an earlier one, ends
 * the sleep with true.
 */
#include <pb/pb_sleep.h>

#include <pb/pb_signal.h>

void pbSleep(PbSignal* optionalAbortSignal) {
    pbSleepTimed(optionalAbortSignal, -1);
}

bool pbSleepTimed(PbSignal* optionalAbortSignal, int64_t milliseconds) {
    const Ref wakeUp = pbSignalCreate();
    if (optionalAbortSignal) {
        pbSignalAddSignal(optionalAbortSignal, wakeUp);
    }
    const bool aborted = pbSignalWaitTimed(wakeUp, milliseconds);
    if (optionalAbortSignal) {
        // Otherwise a long-lived abort signal would gather a registration per sleep.
        pbSignalDelSignal(optionalAbortSignal, wakeUp);
    }
    return aborted;
}
