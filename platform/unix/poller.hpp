/// The one thread that waits for all sockets, and turns the kernel's edges into alerts.
#pragma once

#include <pb/pb_alert.h>
#include <pb/pb_signal.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <atomic>

namespace unix {

/// What is known of one socket. The poller sets the alerts; an operation unsets its alert *before* the system call,
/// and sets it again if more may be possible, so that no edge is lost in between.
struct Readiness : pb::Object<Readiness> {
    static constexpr char sortName[] = "UNIX___READINESS";

    const Ref<PbAlert> readable = pbAlertCreate();
    const Ref<PbAlert> writable = pbAlertCreate();

    /// Normally a short read has emptied a stream. Not so when an end, an error or urgent data lies behind it.
    std::atomic<bool> shortReadsLeaveMore = false;

    pb::Lock errorLock;
    Ref<PbSignal> errorSignal = pbSignalCreate();  ///< Renewed at each error.
};

bool startPoller();
void stopPoller();

/// False when the kernel has no room for another socket.
bool watch(int descriptor, Readiness* readiness);
void unwatch(int descriptor);

}  // namespace unix
