#pragma once

#include <pb/pb_signal.h>
#include <pb/cxx/scope.hpp>

#include <thread>

namespace host {

/// Turns SIGINT and SIGTERM into a signal of the runtime, and SIGPIPE into a failed write. There can be only one at
/// a time. Once it is gone the three signals do nothing, so that none of them cuts the shut-down short.
///
/// It works with handlers and a pipe. Blocking or ignoring the signals would be simpler, but every command that a
/// module starts would inherit that, while `exec` resets a handler.
class StopRequest {
public:
    StopRequest();
    ~StopRequest();

    PbSignal* signal() const { return signal_; }

private:
    Ref<PbSignal> signal_ = pbSignalCreate();
    pb::Descriptor readEnd_;
    pb::Descriptor writeEnd_;
    std::thread relay_;
};

}  // namespace host
