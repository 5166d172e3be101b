#pragma once

#include <ipc/ipc_server_session.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>

#include "status/subjects.hpp"

namespace csipc {

/// Sends the changes of a subject on one channel of a session. Its process holds it from `start` to `halt`.
template <class Subject>
class Observer : public pb::Object<Observer<Subject>> {
public:
    static constexpr const char* sortName = Subject::observerSortName;

    Observer(IpcServerSession* session, PbIdentifier* channel, PbString* name)
        : session_(session), channel_(channel), subject_(name) {}

    /// The first notification, if there is one, has been sent when this returns.
    void start() {
        process_ = pb::process<&Observer::run>(this, Subject::processName);
        signalable_ = pbSignalableCreateWithProcess(process_);
        const pb::LockGuard guard(&lock_);
        update();
    }

    /// Sends the last notification.
    void halt() {
        const pb::LockGuard guard(&lock_);
        pbProcessHalt(process_);
        subject_.leave();
        send(startNotification(Notification::halted));
    }

private:
    void run() {
        const pb::LockGuard guard(&lock_);
        if (pbProcessHalted(process_)) {
            return;
        }
        // For a client that does not read, the subject's changes are not queued, only left to the next poll, which
        // tells what has changed since the last notification.
        if (!ipc___ServerSessionCongested(session_, signalable_)) {
            update();
        }
    }

    void update() {
        if (const Ref payload = subject_.poll(signalable_)) {
            send(payload);
        }
    }

    void send(PbEncoder* payload) const {
        ipcServerSessionSendNotify(session_, channel_, Ref(pbEncoderBuffer(payload)));
    }

    const Ref<IpcServerSession> session_;
    const Ref<PbIdentifier> channel_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    pb::Lock lock_;
    Subject subject_;
};

}  // namespace csipc
