#pragma once

#include <pb/pb_signal.h>

#include <initializer_list>

namespace pb {

/// Blocks the thread until one of the signals is asserted. Null ones are passed over.
inline void waitForAny(std::initializer_list<PbSignal*> signals) {
    const Ref any = pbSignalCreate();
    for (PbSignal* signal : signals) {
        if (signal) {
            pbSignalAddSignal(signal, any);
        }
    }
    pbSignalWait(any);
    for (PbSignal* signal : signals) {
        if (signal) {
            pbSignalDelSignal(signal, any);
        }
    }
}

}  // namespace pb
