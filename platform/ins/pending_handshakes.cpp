#include "pending_handshakes.hpp"

#include <sys/resource.h>

#include <algorithm>

#include "connection.hpp"

namespace ins {
namespace {

/// Read anew for each connection, since the limit may be changed from outside while the process runs.
int64_t limitOf(int64_t setting) {
    if (setting > 0) {
        return setting;
    }
    rlimit descriptors = {};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    const auto quarter = descriptors.rlim_cur == RLIM_INFINITY ? PB_INT_MAX : descriptors.rlim_cur / 4;
    return static_cast<int64_t>(std::clamp<rlim_t>(quarter, 1, PB_INT_MAX));
}

}  // namespace

std::vector<Ref<Connection>> PendingHandshakes::admit(Connection* connection, int64_t setting) {
    PB_ASSERT(connection);
    const int64_t limit = limitOf(setting);
    std::vector<Ref<Connection>> crowdedOut;
    const pb::LockGuard guard(&lock_);
    while (std::ssize(places_) >= limit) {
        crowdedOut.push_back(takeOldest());
    }
    silent_.emplace_back(connection);
    places_.emplace(connection, Place{&silent_, std::prev(silent_.end())});
    return crowdedOut;
}

void PendingHandshakes::heard(Connection* connection) {
    const pb::LockGuard guard(&lock_);
    const auto found = places_.find(connection);
    if (found != places_.end() && found->second.queue == &silent_) {
        moveToHeard(found->second);
    }
}

void PendingHandshakes::remove(Connection* connection) {
    const pb::LockGuard guard(&lock_);
    const auto found = places_.find(connection);
    if (found != places_.end()) {
        // Whoever ends a handshake holds the connection too, so this is never the last reference.
        found->second.queue->erase(found->second.position);
        places_.erase(found);
    }
}

/// Under the lock, with at least one connection present.
Ref<Connection> PendingHandshakes::takeOldest() {
    // The handshake may not have looked since its first bytes came.
    while (!silent_.empty() && silent_.front()->hasUnreadBytes()) {
        moveToHeard(places_.at(silent_.front().get()));
    }
    Queue& queue = silent_.empty() ? heard_ : silent_;
    Ref<Connection> oldest = std::move(queue.front());
    queue.pop_front();
    places_.erase(oldest.get());
    return oldest;
}

void PendingHandshakes::moveToHeard(Place& place) {
    heard_.splice(heard_.end(), silent_, place.position);
    place.queue = &heard_;
}

}  // namespace ins
