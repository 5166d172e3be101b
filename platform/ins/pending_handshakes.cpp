#include "pending_handshakes.hpp"

#include <in/in_address.h>
#include <in/in_tcp_address.h>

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

/// How many of the silent connections a choice of one to drop looks at.
constexpr size_t maxLooks = 16;

/// How many of the places one address may hold: a quarter, so that it takes four to fill them all.
size_t shareOf(int64_t limit) {
    return static_cast<size_t>(std::max<int64_t>(limit / 4, 1));
}

/// The peer's address in bytes.
std::string sourceOf(const Connection& connection) {
    const Ref remote = inTcpChannelRemoteAddress(connection.tcp());
    const Ref address = remote ? inTcpAddressAddress(remote) : nullptr;
    if (!address) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const char*>(inAddressBacking(address));
    return {bytes, static_cast<size_t>(inAddressLength(address))};
}

}  // namespace

/// The first that has not sent its whole first record, unless bytes have come that its handshake has not read yet.
/// Those soon get read, so a few looks are enough, and each admission costs little however many are waiting.
Connection* PendingHandshakes::Queues::quietest() const {
    const auto looked = silent.begin();
    const auto end = std::next(looked, static_cast<std::ptrdiff_t>(std::min(silent.size(), maxLooks)));
    const auto quiet = std::find_if(looked, end, [](const Connection* each) { return !each->hasUnreadBytes(); });
    return quiet != end ? *quiet : nullptr;
}

/// Else the first of those that have sent it; else the first of those left.
Connection* PendingHandshakes::Queues::oldest() const {
    if (Connection* quiet = quietest()) {
        return quiet;
    }
    return heard.empty() ? silent.front() : heard.front();
}

std::vector<Ref<Connection>> PendingHandshakes::admit(Connection* connection, int64_t setting) {
    PB_ASSERT(connection);
    const int64_t limit = limitOf(setting);
    std::string source = sourceOf(*connection);
    std::vector<Ref<Connection>> crowdedOut;
    const pb::LockGuard guard(&lock_);
    for (auto found = sources_.find(source); found != sources_.end() && found->second.size() >= shareOf(limit);
         found = sources_.find(source)) {
        Connection* quiet = found->second.quietest();
        if (!quiet) {
            // The handshakes that have got somewhere keep their work.
            crowdedOut.emplace_back(connection);
            return crowdedOut;
        }
        crowdedOut.push_back(take(quiet));
    }
    while (std::ssize(places_) >= limit) {
        crowdedOut.push_back(take(everyone_.oldest()));
    }
    Sources::value_type& entry = *sources_.try_emplace(std::move(source)).first;
    everyone_.silent.push_back(connection);
    entry.second.silent.push_back(connection);
    places_.emplace(connection,
                    Place{connection, &entry, std::prev(everyone_.silent.end()), std::prev(entry.second.silent.end())});
    return crowdedOut;
}

void PendingHandshakes::heard(Connection* connection) {
    const pb::LockGuard guard(&lock_);
    const auto found = places_.find(connection);
    if (found == places_.end() || found->second.heard) {
        return;
    }
    Place& place = found->second;
    Queues& ofSource = place.source->second;
    everyone_.heard.splice(everyone_.heard.end(), everyone_.silent, place.everyone);
    ofSource.heard.splice(ofSource.heard.end(), ofSource.silent, place.ofSource);
    place.heard = true;
}

void PendingHandshakes::remove(Connection* connection) {
    const pb::LockGuard guard(&lock_);
    if (places_.contains(connection)) {
        // Whoever ends a handshake holds the connection too, so this is never the last reference.
        take(connection);
    }
}

/// Under the lock, for a connection present.
Ref<Connection> PendingHandshakes::take(Connection* connection) {
    const auto found = places_.find(connection);
    Place& place = found->second;
    Queues& ofSource = place.source->second;
    (place.heard ? everyone_.heard : everyone_.silent).erase(place.everyone);
    (place.heard ? ofSource.heard : ofSource.silent).erase(place.ofSource);
    if (ofSource.size() == 0) {
        sources_.erase(sources_.find(place.source->first));
    }
    Ref<Connection> taken = std::move(place.connection);
    places_.erase(found);
    return taken;
}

}  // namespace ins
