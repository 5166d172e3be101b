/*
 * Runs one thread that waits on an epoll instance and passes each event to the Readiness
 * registered for its descriptor. Files enter through watch and leave through unwatch, while the
 * thread looks them up under the same lock. startPoller must come before both, and stopPoller ends
 * the thread through an eventfd before it destroys the shared state.
 */
#include "poller.hpp"

#include <pb/cxx/component.hpp>
#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <unordered_map>

namespace unix {
namespace {

struct Poller {
    pb::Descriptor epoll{epoll_create1(EPOLL_CLOEXEC)};
    pb::Descriptor stopEvent{eventfd(0, EFD_CLOEXEC)};
    Ref<PbSignal> stopped = pbSignalCreate();

    pb::Lock lock;
    /// By descriptor, so that a late event finds nothing, or wakes the descriptor's next owner in vain.
    std::unordered_map<int, Ref<Readiness>> watched;
};

constinit pb::State<Poller> poller;

bool addToEpoll(int descriptor, uint32_t events) {
    epoll_event event = {.events = events, .data = {.fd = descriptor}};
    return epoll_ctl(poller->epoll.get(), EPOLL_CTL_ADD, descriptor, &event) == 0;
}

Ref<Readiness> readinessOf(int descriptor) {
    pb::LockGuard guard(&poller->lock);
    const auto found = poller->watched.find(descriptor);
    // Returns a reference of its own, so that the Readiness outlives an unwatch that comes after
    // the lock is released.
    return found == poller->watched.end() ? nullptr : found->second;
}

void deliver(Readiness& readiness, uint32_t events) {
    constexpr uint32_t broken = EPOLLERR | EPOLLHUP;
    // Set before the alerts, so that a reader woken by them already sees it and does not stop at a
    // short read.
    if (events & (broken | EPOLLRDHUP | EPOLLPRI)) {
        readiness.shortReadsLeaveMore = true;
    }
    if (events & EPOLLERR) {
        // unixFilePollErrorAddSignalable polls and registers under this lock, so an error cannot
        // slip in between unnoticed.
        pb::LockGuard guard(&readiness.errorLock);
        pb::assertAndRenew(readiness.errorSignal);
    }
    if (events & (broken | EPOLLIN | EPOLLRDHUP)) {
        pbAlertSet(readiness.readable);
    }
    if (events & (broken | EPOLLOUT)) {
        pbAlertSet(readiness.writable);
    }
}

void pollUntilStopped() {
    for (epoll_event events[64];;) {
        const int count = epoll_wait(poller->epoll.get(), events, std::size(events), -1);
        // After EINTR the count is -1, the loop below does nothing, and the wait starts over.
        PB_ASSERT(count >= 0 || errno == EINTR);
        for (int index = 0; index < count; ++index) {
            const int descriptor = events[index].data.fd;
            if (descriptor == poller->stopEvent.get()) {
                // The extra reference keeps the signal alive during the call, as stopPoller may
                // wake and destroy the poller at once.
                pbSignalAssert(Ref(poller->stopped));
                return;
            }
            if (const Ref readiness = readinessOf(descriptor)) {
                deliver(*readiness, events[index].events);
            }
        }
    }
}

}  // namespace

bool startPoller() {
    poller.start();
    if (addToEpoll(poller->stopEvent.get(), EPOLLIN) &&
        Ref(pbThreadTrySpawn(pb::string("UNIX_POLL"), PB_THREAD_PRIORITY_NORMAL, pollUntilStopped, nullptr))) {
        return true;
    }
    poller.stop();
    return false;
}

void stopPoller() {
    eventfd_write(poller->stopEvent.get(), 1);
    // The thread uses the poller until it asserts this signal, so the state must not go earlier.
    pbSignalWait(poller->stopped);
    poller.stop();
}

bool watch(int descriptor, Readiness* readiness) {
    pb::LockGuard guard(&poller->lock);
    // The lock covers both steps, so the first edge, which may come at once, finds its entry. If
    // epoll refuses, the entry stays until unwatch.
    poller->watched[descriptor] = readiness;
    return addToEpoll(descriptor, EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLPRI | EPOLLET);
}

void unwatch(int descriptor) {
    // Closing would not do: a child between fork and exec holds a copy of the descriptor.
    epoll_ctl(poller->epoll.get(), EPOLL_CTL_DEL, descriptor, nullptr);
    pb::LockGuard guard(&poller->lock);
    poller->watched.erase(descriptor);
}

}  // namespace unix
