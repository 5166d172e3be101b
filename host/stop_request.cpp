#include "stop_request.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace host {
namespace {

constinit std::atomic<int> wakeDescriptor = -1;

/// Safe in a signal handler. If the pipe is full, the relay has been woken already.
void wakeRelay() {
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = write(wakeDescriptor, "", 1);
    errno = savedErrno;
}

void onSignal(int number) {
    if (number != SIGPIPE) {
        wakeRelay();
    }
}

void installHandlers() {
    struct sigaction action = {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGPIPE}) {
        sigaction(number, &action, nullptr);
    }
}

void relay(int descriptor, PbSignal* signal) {
    pollfd readable{.fd = descriptor, .events = POLLIN};
    while (poll(&readable, 1, -1) < 0 && errno == EINTR) {
    }
    pb___ExecEncapsulate([](void* signal) { pbSignalAssert(static_cast<PbSignal*>(signal)); }, signal);
}

}  // namespace

StopRequest::StopRequest() {
    int ends[2];
    const bool created = pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0;
    PB_ASSERT_WITH_MESSAGE(created, "no pipe for signals", nullptr);
    readEnd_ = pb::Descriptor(ends[0]);
    writeEnd_ = pb::Descriptor(ends[1]);
    wakeDescriptor = writeEnd_.get();
    relay_ = std::thread(relay, readEnd_.get(), signal());
    installHandlers();
}

StopRequest::~StopRequest() {
    wakeRelay();
    relay_.join();
    wakeDescriptor = -1;
}

}  // namespace host
