#pragma once

#include <pb/pb_signal.h>

namespace ipc {

/// The end signal and the error signal of something that ends once. Without any lock, whoever sees one of them also
/// sees the other, and all that was written before `finish`.
struct Outcome {
    const Ref<PbSignal> end = pbSignalCreate();
    const Ref<PbSignal> error = pbSignalCreate();

    bool failed() const { return pbSignalAsserted(error); }
    /// Whoever was woken by the error may ask before the end is asserted.
    bool ended() const { return failed() || pbSignalAsserted(end); }

    void finish(bool withError) const {
        if (withError) {
            pbSignalAssert(error);
        }
        pbSignalAssert(end);
    }
};

}  // namespace ipc
