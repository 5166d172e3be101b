#pragma once

#include <ipc/ipc_control_server_session.h>

#include <ipc/ipc_server_request.h>

#include <optional>

#include "control/controllable_imp.hpp"
#include "control/controllable_session.hpp"

namespace ipc {

/// How many the connection has open.
int64_t controlSessionCount(IpcServerSession* connection);

}  // namespace ipc

/// Turns the changes of a controllable into notifications to one client. Its process holds it until it ends.
struct IpcControlServerSession : pb::Object<IpcControlServerSession> {
    IpcControlServerSession(tr::Stream stream, ipc::ControllableImp* target, Ref<PbObj> backend,
                            IpcControllableSession* session)
        : trace(std::move(stream)), controllable(target), client(session), backend_(std::move(backend)) {}

    // Only handlers of the client's own connection call these three.

    /// The controllable has accepted `client`.
    void start();
    /// Answers the request ahead of the notifications that the flags bring about.
    void setNotify(int64_t flags, IpcServerRequest* request);
    void stop();

    const tr::Stream trace;
    const Ref<ipc::ControllableImp> controllable;
    const Ref<IpcControllableSession> client;

private:
    enum class Notification { end = 0, update = 1, state = 2, terminate = 3 };

    void run();
    void notifyOfChanges(const ipc::ControllableImp::Snapshot& now);
    bool wants(int64_t flag) const { return (flags_ & flag) != 0; }
    void notify(Notification kind) const;
    /// Leaves the lock that the guard holds.
    void finish(pb::LockGuard& guard);

    const Ref<PbObj> backend_;  ///< Kept for as long as a client may refer to it.
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    pb::Lock lock_;
    int64_t flags_ = 0;
    bool endSeen_ = false;
    std::optional<int64_t> notifiedUpdateCount_;
    Ref<PbStore> notifiedState_;
    bool notifiedTerminate_ = false;
    bool notifiedEnd_ = false;
};
