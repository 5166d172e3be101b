#pragma once

#include <pb/pb_exec.h>

namespace pb {

/// What a signalable, an alertable or a timer wakes. Each of the six kinds comes down to a function and an object.
class WakeTarget {
public:
    enum class QueueHold { weak, keepsOpen };

    /// Wakes nothing.
    WakeTarget() = default;

    explicit WakeTarget(PbProcess* process);
    explicit WakeTarget(PbBarrier* barrier);
    explicit WakeTarget(PbSignal* signal);
    explicit WakeTarget(PbAlert* alert);
    WakeTarget(PbEventQueue* queue, PbObj* event, QueueHold hold = QueueHold::weak);
    WakeTarget(PbSignalFunc function, PbObj* argument);

    void wake() const {
        if (function_) {
            function_(argument_);
        }
    }

private:
    PbSignalFunc function_ = nullptr;
    Ref<PbObj> argument_;
};

}  // namespace pb
