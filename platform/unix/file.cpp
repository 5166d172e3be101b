#include <unix/unix.h>

#include <pb/pb_timer.h>

#include <fcntl.h>
#include <poll.h>

#include <cerrno>

#include "poller.hpp"

struct UnixFile : pb::Object<UnixFile> {
    UnixFile(int socket, int64_t flags) : descriptor(socket), flags(flags) {}
    ~UnixFile() { unix::unwatch(descriptor.get()); }

    const pb::Descriptor descriptor;
    const int64_t flags;
    const Ref<unix::Readiness> readiness = pb::make<unix::Readiness>();
    bool watched = false;
    Ref<PbTimer> acceptPause;

    /// A listener's spare descriptor, given up for a moment to turn a connection away when no other is left.
    pb::Lock reserveLock;
    pb::Descriptor reserve;
};
PB_DEFINE_CLASS(UnixFile, unixFile, UNIX_FILE);

namespace {

constexpr int64_t acceptPauseMs = 100;

unix::Readiness& readinessOf(UnixFile* file) {
    PB_ASSERT(file);
    return *file->readiness;
}

int descriptorFor(UnixFile* file, int64_t operation) {
    PB_ASSERT(file);
    PB_ASSERT(file->flags & operation);
    return file->descriptor.get();
}

bool pollNow(UnixFile* file, short event) {
    pollfd request = {.fd = unixFileDescriptor(file), .events = event};
    return TEMP_FAILURE_RETRY(poll(&request, 1, 0)) == 1 && (request.revents & event);
}

/// The outcome of one system call.
struct Outcome {
    int64_t result;
    int error;

    bool wouldBlock() const { return error == EAGAIN; }

    bool report(int64_t* count, int* errorNumber) const {
        PB_ASSERT(count);
        *count = error ? 0 : result;
        if (errorNumber) {
            *errorNumber = error;
        }
        return !error;
    }
};

/// Makes the call, and leaves the alert set if `mayGoOn` says so of its outcome.
Outcome attempt(PbAlert* ready, auto call, auto mayGoOn) {
    pbAlertUnset(ready);
    const int64_t result = TEMP_FAILURE_RETRY(call());
    const Outcome outcome = {result, result < 0 ? errno : 0};
    if (!outcome.wouldBlock() && mayGoOn(outcome)) {
        pbAlertSet(ready);
    }
    return outcome;
}

bool always(const Outcome&) {
    return true;
}

bool isShortage(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

pb::Descriptor openReserve() {
    return pb::Descriptor(open("/dev/null", O_RDONLY | O_CLOEXEC));
}

/// Accepts the oldest pending connection and closes it at once, so that its peer learns that there is no room
/// instead of waiting in the backlog, and the backlog has room for those that come once there is. False if even
/// that could not be done, or if none is pending: the accept fails at the limit without looking at the backlog, and
/// one that came while the reserve was given up would be turned away though there may be room by then.
bool tryTurnAway(UnixFile* file, int socket) {
    const pb::LockGuard guard(&file->reserveLock);
    if (!file->reserve || !pollNow(file, POLLIN)) {
        return false;
    }
    file->reserve = {};
    const bool turnedAway = static_cast<bool>(pb::Descriptor(accept4(socket, nullptr, nullptr, SOCK_CLOEXEC)));
    file->reserve = openReserve();
    return turnedAway;
}

/// Another thread may have taken the descriptor that the reserve gave up, or there was none to begin with. Taken
/// back before each accept, so that a connection is served only with a descriptor beyond the reserve; taken back
/// after, the last one would go to the connection and leave none to turn the next away with.
void restoreReserve(UnixFile* file) {
    const pb::LockGuard guard(&file->reserveLock);
    if (!file->reserve) {
        file->reserve = openReserve();
    }
}

}  // namespace

PB_NEW(UnixFile) unixFileCreate(int descriptor, int64_t flags) {
    PB_ASSERT_AS(UNIX_FILE_DESCRIPTOR_OK(descriptor), "UNIX_FILE_DESCRIPTOR_OK( descriptor )");
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    fcntl(descriptor, F_SETFL, O_NONBLOCK);

    Ref file = pb::make<UnixFile>(descriptor, flags);
    if (flags & UNIX_FILE_FLAG_ACCEPT) {
        file->acceptPause = pbTimerCreateWithAlert(file->readiness->readable);
        file->reserve = openReserve();
    }
    file->watched = unix::watch(descriptor, file->readiness);
    return file;
}

int unixFileDescriptor(UnixFile* file) {
    PB_ASSERT(file);
    return file->descriptor.get();
}

bool unixFilePollError(UnixFile* file) {
    return pollNow(file, POLLERR) || !file->watched;
}

bool unixFilePollWrite(UnixFile* file) {
    // Corrects a false hint, on which whoever waits for a connect would otherwise spin.
    PbAlert* const writable = readinessOf(file).writable;
    pbAlertUnset(writable);
    if (!pollNow(file, POLLOUT)) {
        return false;
    }
    pbAlertSet(writable);
    return true;
}

void unixFilePollErrorAddSignalable(UnixFile* file, PbSignalable* signalable) {
    unix::Readiness& readiness = readinessOf(file);
    pb::LockGuard guard(&readiness.errorLock);
    if (unixFilePollError(file)) {
        pb___SignalableSignal(signalable);
    } else {
        pbSignalAddSignalable(readiness.errorSignal, signalable);
    }
}

void unixFilePollErrorDelSignalable(UnixFile* file, PbSignalable* signalable) {
    unix::Readiness& readiness = readinessOf(file);
    pb::LockGuard guard(&readiness.errorLock);
    pbSignalDelSignalable(readiness.errorSignal, signalable);
}

void unixFilePollReadAddAlertable(UnixFile* file, PbAlertable* alertable) {
    pbAlertAddAlertable(readinessOf(file).readable, alertable);
}

void unixFilePollReadDelAlertable(UnixFile* file, PbAlertable* alertable) {
    pbAlertDelAlertable(readinessOf(file).readable, alertable);
}

void unixFilePollWriteAddAlertable(UnixFile* file, PbAlertable* alertable) {
    pbAlertAddAlertable(readinessOf(file).writable, alertable);
}

void unixFilePollWriteDelAlertable(UnixFile* file, PbAlertable* alertable) {
    pbAlertDelAlertable(readinessOf(file).writable, alertable);
}

bool unixFileSend(UnixFile* file, const uint8_t* bytes, int64_t count, int64_t* sent, int* errorNumber) {
    const int socket = descriptorFor(file, UNIX_FILE_FLAG_SEND);
    const auto call = [&] { return send(socket, bytes, count, MSG_NOSIGNAL); };
    return attempt(file->readiness->writable, call, always).report(sent, errorNumber);
}

bool unixFileRecv(UnixFile* file, uint8_t* bytes, int64_t count, int64_t* received, int* errorNumber) {
    const int socket = descriptorFor(file, UNIX_FILE_FLAG_RECV);
    const auto call = [&] { return recv(socket, bytes, count, 0); };
    // Trusting a short read saves the call that would only find the stream empty.
    const auto mayGoOn = [&](const Outcome& outcome) {
        return outcome.result <= 0 || outcome.result == count || file->readiness->shortReadsLeaveMore;
    };
    return attempt(file->readiness->readable, call, mayGoOn).report(received, errorNumber);
}

bool unixFileSendto(UnixFile* file, const uint8_t* bytes, int64_t count, int64_t* sent, const sockaddr* address,
                    socklen_t addressLength, int* errorNumber) {
    const int socket = descriptorFor(file, UNIX_FILE_FLAG_SENDTO);
    const auto call = [&] { return sendto(socket, bytes, count, MSG_NOSIGNAL, address, addressLength); };
    return attempt(file->readiness->writable, call, always).report(sent, errorNumber);
}

bool unixFileRecvfrom(UnixFile* file, uint8_t* bytes, int64_t count, int64_t* received, sockaddr* address,
                      socklen_t* addressLength, int* errorNumber) {
    const int socket = descriptorFor(file, UNIX_FILE_FLAG_RECVFROM);
    const auto call = [&] { return recvfrom(socket, bytes, count, 0, address, addressLength); };
    return attempt(file->readiness->readable, call, always).report(received, errorNumber);
}

bool unixFileAccept(UnixFile* file, int* descriptor, int* errorNumber) {
    PB_ASSERT(descriptor);
    const int socket = descriptorFor(file, UNIX_FILE_FLAG_ACCEPT);
    const auto call = [&] { return accept4(socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); };
    const auto mayGoOn = [](const Outcome& outcome) { return !isShortage(outcome.error); };
    restoreReserve(file);
    const Outcome outcome = attempt(file->readiness->readable, call, mayGoOn);
    if ((outcome.error == EMFILE || outcome.error == ENFILE) && tryTurnAway(file, socket)) {
        pbAlertSet(file->readiness->readable);
    } else if (isShortage(outcome.error)) {
        // The connection stays pending, and the kernel will not announce it again.
        pbTimerSchedule(file->acceptPause, acceptPauseMs);
    }
    *descriptor = static_cast<int>(outcome.result);
    if (errorNumber) {
        *errorNumber = outcome.error;
    }
    return !outcome.error;
}
