#include "pending_handshakes.hpp"

#include <in/in_address.h>
#include <in/in_tcp_address.h>
#include <in/in_tcp_channel_peer.h>
#include <ins/ins_tls_channel_listener.h>
#include <pb/pb_process_domain.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "admission_clock.hpp"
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

/// A client answers a flight of the server within a round trip, or a few on a path that loses packets, and sends its
/// hello as soon as it has connected. Until then its handshake is counted among those that move, so that the
/// newcomers of a flood do not take it for stalled.
constexpr auto answerTime = std::chrono::seconds(1);

/// A client sends its hello as soon as it has connected, in one piece, and so within a few milliseconds even on a busy
/// host; so too its second hello when asked to retry, which costs it nothing, once the request has reached it. One from
/// which nothing has come by then, as the kernel counts, or only a part of the record, has stalled: such connections
/// thus give up their places to the newcomers of their source as fast as these come, and a client among them, such as
/// the administrator amid a flood from its own address, keeps its place once its hello has come.
constexpr auto promptTime = std::chrono::milliseconds(3);

int64_t bytesReceived(const Connection& connection) {
    return in___TcpChannelPeerBytesReceived(Ref(inTcpChannelPeer(connection.tcp())));
}

/// The first hello comes right behind the client's last ACK of the connection, which let the server accept it; a
/// second one cannot come before the request to retry has gone to the client and it has answered, a round trip.
std::optional<std::chrono::microseconds> roundTripOf(const Connection& connection) {
    const int64_t roundTrip = in___TcpChannelPeerRoundTrip(Ref(inTcpChannelPeer(connection.tcp())));
    return roundTrip >= 0 ? std::optional(std::chrono::microseconds(roundTrip)) : std::nullopt;
}

/// How long a source is remembered once it holds no place: as long as a client's turn.
constexpr auto idleTime = std::chrono::seconds(5);

/// In how long a count of stalls ages by a factor of e: a client's turn, so that a flood weighs for as long as its
/// connections go on stalling, and a client that stalled once soon weighs nothing.
constexpr auto stallAge = std::chrono::seconds(5);
/// A network's record is forgotten once it has aged so much that it weighs nothing, or past so many records.
constexpr auto recordTime = 6 * stallAge;
constexpr size_t recordsKept = 4096;

/// The logarithm of a count aged to `epoch`, with one more that comes at `at`.
double withOneMore(double stalls, std::chrono::steady_clock::time_point at,
                   std::chrono::steady_clock::time_point epoch) {
    const double added = std::chrono::duration<double>(at - epoch) / stallAge;
    if (std::isinf(stalls)) {
        return added;
    }
    return std::max(stalls, added) + std::log1p(std::exp(-std::abs(stalls - added)));
}

/// How many of the places one source may hold: a quarter, so that it takes four to fill them all.
size_t shareOf(int64_t limit) {
    return static_cast<size_t>(std::max<int64_t>(limit / 4, 1));
}

/// An IPv4 address counts alone, since whole networks of clients share one behind NAT. An IPv6 host has a /64 of its
/// own to take addresses from, so the /64 counts as one source; an IPv4 address mapped into IPv6 is that address.
/// The network around it, whose stalls a source starts from, is its /24 or its /48: what one holder of addresses
/// commonly has; the wider one, its /16 or its /32, what one holder of many networks has. A link-local peer is its
/// link, source and networks alike.
struct SourceKeys {
    std::string source;
    std::array<std::string, 2> networks;
};

/// For a backend that cannot tell, or a connection already gone, an unknown link of its own.
std::string linkOf(const Connection& connection) {
    const int64_t scopeId = in___TcpChannelPeerRemoteScopeId(Ref(inTcpChannelPeer(connection.tcp())));
    return std::string(reinterpret_cast<const char*>(&scopeId), sizeof scopeId);
}

SourceKeys sourceOf(const Connection& connection) {
    const Ref remote = inTcpChannelRemoteAddress(connection.tcp());
    const Ref address = remote ? inTcpAddressAddress(remote) : nullptr;
    if (!address) {
        return {};
    }
    std::string_view bytes(reinterpret_cast<const char*>(inAddressBacking(address)),
                           static_cast<size_t>(inAddressLength(address)));
    constexpr std::string_view mappedPrefix("\0\0\0\0\0\0\0\0\0\0\xff\xff", 12);
    if (!inAddressIsV4(address) && bytes.starts_with(mappedPrefix)) {
        bytes.remove_prefix(mappedPrefix.size());
    }
    if (bytes.size() == 4) {
        return {std::string(bytes), {std::string(bytes.substr(0, 3)), std::string(bytes.substr(0, 2))}};
    }
    if (inAddressIsLinkLocalUnicast(address)) {
        std::string link = std::string(bytes.substr(0, 8)) + linkOf(connection);
        return {link, {link, link}};
    }
    return {std::string(bytes.substr(0, 8)), {std::string(bytes.substr(0, 6)), std::string(bytes.substr(0, 4))}};
}

}  // namespace

PendingHandshakes::PendingHandshakes()
    : epoch_(admissionNow()),
      workers_(static_cast<size_t>(pbProcessDomainThreadCount(Ref(ins___TlsChannelListenerHandshakeDomain())))) {}

std::vector<Ref<Connection>> PendingHandshakes::admit(Connection* connection, int64_t setting) {
    PB_ASSERT(connection);
    const int64_t limit = limitOf(setting);
    auto [key, networks] = sourceOf(*connection);
    std::vector<Ref<Connection>> crowdedOut;
    const pb::LockGuard guard(&lock_);
    noteStalled();
    forgetIdle();
    forgetRecords();
    for (auto found = sources_.find(key); found != sources_.end() && found->second.size >= shareOf(limit);
         found = sources_.find(key)) {
        Place* quiet = firstQuietOf(found->second);
        if (!quiet) {
            // The handshakes that move keep their work.
            crowdedOut.emplace_back(connection);
            return crowdedOut;
        }
        crowdedOut.push_back(take(*quiet));
    }
    const auto [entry, created] = sources_.try_emplace(key);
    Source& source = entry->second;
    if (created) {
        source.key = std::move(key);
        for (const Width width : {narrow, wide}) {
            const auto& records = networks_[width].records;
            if (const auto record = records.find(networks[width]); record != records.end()) {
                source.stalls[width] = record->second.stalls;
            }
        }
        source.networks = std::move(networks);
    }
    keep(source);
    Place& place = places_.emplace(connection, Place{connection, &source}).first->second;
    unrank(source);
    ++source.size;
    for (const Width width : {narrow, wide}) {
        ++networks_[width].places[source.networks[width]];
    }
    enter(place, moving);
    rank(source);
    beginWaiting(place);
    beginPrompt(place, 0, promptTime);
    // Counted first, so that a flood from one source crowds out its own, the newcomer among them.
    while (std::ssize(places_) > limit) {
        crowdedOut.push_back(take(*choose()));
    }
    return crowdedOut;
}

void PendingHandshakes::asks(Connection* connection, Asks asked) {
    const pb::LockGuard guard(&lock_);
    Place* place = placeOf(connection);
    if (!place) {
        return;
    }
    if (place->turn != moving) {
        turnTo(*place, moving);
    }
    beginWaiting(*place);
    if (asked != Asks::noWork) {
        return;
    }
    // A backend that cannot tell leaves the client its second.
    if (const std::optional roundTrip = roundTripOf(*connection)) {
        beginPrompt(*place, bytesReceived(*connection), promptTime + *roundTrip);
    }
}

void PendingHandshakes::waits(Connection* connection, bool tookIn) {
    const pb::LockGuard guard(&lock_);
    Place* place = placeOf(connection);
    if (!place) {
        return;
    }
    if (place->prompt) {
        place->tookNowhere = place->tookNowhere || tookIn;
    } else if (!place->waiting && place->turn == moving) {
        // Taken for moving on bytes that did not take it any further.
        turnTo(*place, stalled);
    }
}

void PendingHandshakes::moves(Connection* connection) {
    const pb::LockGuard guard(&lock_);
    if (Place* place = placeOf(connection)) {
        endWaiting(*place);
        if (place->turn != moving) {
            turnTo(*place, moving);
        }
    }
}

void PendingHandshakes::remove(Connection* connection) {
    const pb::LockGuard guard(&lock_);
    if (Place* place = placeOf(connection)) {
        // Whoever ends a handshake holds the connection too, so this is never the last reference.
        take(*place);
    }
}

bool PendingHandshakes::takeTurn(Connection* connection, PbProcess* process) {
    PB_ASSERT(process);
    const pb::LockGuard guard(&lock_);
    Place* found = placeOf(connection);
    if (!found || found->hasTurn) {
        return true;
    }
    Place& place = *found;
    if (place.awaitingTurn) {
        return false;
    }
    // Even with a turn free, it goes behind what the worker has scheduled, so that the steps scheduled meanwhile join
    // their lines first.
    place.worker = pb___ProcessHomeWorker(process);
    Worker& worker = workers_[static_cast<size_t>(place.worker)];
    const auto [entry, created] = place.source->lines.try_emplace(place.worker);
    Line& line = entry->second;
    if (created) {
        line.inRound = worker.round.insert(worker.round.end(), &line);
    }
    place.awaitingTurn = line.waiting.insert(line.waiting.end(), &place);
    place.process = process;
    passTurns(place.worker);
    return false;
}

void PendingHandshakes::endTurn(Connection* connection) {
    const pb::LockGuard guard(&lock_);
    if (Place* place = placeOf(connection)) {
        giveUpTurn(*place);
        passTurns(place->worker);
    }
}

/// Under the lock: the connection's, if it holds one.
PendingHandshakes::Place* PendingHandshakes::placeOf(Connection* connection) {
    const auto found = places_.find(connection);
    return found != places_.end() ? &found->second : nullptr;
}

/// Under the lock: from one that holds a turn or waits for one.
void PendingHandshakes::giveUpTurn(Place& place) {
    Worker& worker = workers_[static_cast<size_t>(place.worker)];
    if (place.hasTurn) {
        place.hasTurn = false;
        --worker.turnsHeld;
    }
    if (place.awaitingTurn) {
        const auto entry = place.source->lines.find(place.worker);
        Line& line = entry->second;
        line.waiting.erase(*place.awaitingTurn);
        place.awaitingTurn.reset();
        place.process = nullptr;
        if (line.waiting.empty()) {
            worker.round.erase(line.inRound);
            place.source->lines.erase(entry);
        }
    }
}

/// Under the lock: the worker's turns that are free, each to the first that waits in the line of the next source in
/// its round, which then goes to the round's end if it has more.
void PendingHandshakes::passTurns(int64_t index) {
    // One that runs and a few next, so that the worker has one to take up however late the lines are joined.
    constexpr int64_t turnsEach = 4;
    Worker& worker = workers_[static_cast<size_t>(index)];
    while (worker.turnsHeld < turnsEach && !worker.round.empty()) {
        Line& line = *worker.round.front();
        Place& next = *line.waiting.front();
        line.waiting.pop_front();
        next.awaitingTurn.reset();
        if (line.waiting.empty()) {
            worker.round.pop_front();
            next.source->lines.erase(index);
        } else {
            worker.round.splice(worker.round.end(), worker.round, worker.round.begin());
        }
        next.hasTurn = true;
        ++worker.turnsHeld;
        // Its connection holds the process too, until its place is taken.
        pbProcessSchedule(Ref(std::move(next.process)));
    }
}

/// Under the lock, with places taken: one that has stalled if there is any, else the newest of the largest source's
/// that move, which is the furthest from its turn at the workers. Those that have stalled are ranked apart, so however
/// many move, a choice looks at each connection once per turn.
PendingHandshakes::Place* PendingHandshakes::choose() {
    while (!ranks_[stalled].empty()) {
        if (Place* quiet = firstQuietOf(*ranks_[stalled].begin()->second)) {
            return quiet;
        }
    }
    return ranks_[moving].begin()->second->queues[moving].back();
}

/// The first of the source's that have stalled and have no bytes unread: those that have were sent their client's
/// next flight, which the handshake is yet to take in, and so move on here.
PendingHandshakes::Place* PendingHandshakes::firstQuietOf(Source& source) {
    Queue& queue = source.queues[stalled];
    while (!queue.empty()) {
        Place* first = queue.front();
        if (!first->connection->hasUnreadBytes()) {
            return first;
        }
        turnTo(*first, moving);
    }
    return nullptr;
}

void PendingHandshakes::beginWaiting(Place& place) {
    endWaiting(place);
    place.waiting = waiting_.insert(waiting_.end(), &place);
    place.waitingSince = admissionNow();
}

void PendingHandshakes::endWaiting(Place& place) {
    if (place.waiting) {
        waiting_.erase(*place.waiting);
        place.waiting.reset();
    }
    if (place.prompt) {
        prompt_.erase(*place.prompt);
        place.prompt.reset();
    }
}

/// Within the waiting, which it ends first, in the order in which the moments end: most have the same length.
void PendingHandshakes::beginPrompt(Place& place, int64_t bytesBefore, Clock::duration moment) {
    place.promptEnds = place.waitingSince + moment;
    auto next = prompt_.end();
    while (next != prompt_.begin() && (*std::prev(next))->promptEnds > place.promptEnds) {
        --next;
    }
    place.prompt = prompt_.insert(next, &place);
    place.bytesBefore = bytesBefore;
    place.tookNowhere = false;
}

/// Bytes that came and were not taken in may be the rest of the record. A backend that cannot count leaves the client
/// its second.
bool PendingHandshakes::answeredPromptly(const Place& place) {
    const int64_t received = bytesReceived(*place.connection);
    return received < 0 ||
           (received != place.bytesBefore && (!place.tookNowhere || place.connection->hasUnreadBytes()));
}

/// Those whose client did not answer within a moment, though it answers at once, and those that have waited longer
/// than a client takes to answer. The kernel tells of the first at once, where the poller's alert may come late.
void PendingHandshakes::noteStalled() {
    const Clock::time_point now = admissionNow();
    while (!prompt_.empty() && prompt_.front()->promptEnds <= now) {
        Place& place = *prompt_.front();
        prompt_.pop_front();
        place.prompt.reset();
        if (!answeredPromptly(place)) {
            endWaiting(place);
            turnTo(place, stalled);
        }
    }
    while (!waiting_.empty() && waiting_.front()->waitingSince + answerTime <= now) {
        Place& place = *waiting_.front();
        endWaiting(place);
        turnTo(place, stalled);
    }
}

void PendingHandshakes::turnTo(Place& place, Turn turn) {
    unrank(*place.source);
    enter(place, turn);
    rank(*place.source);
}

/// In the source, which is not ranked meanwhile, and in its network's record of that width.
void PendingHandshakes::recordStall(Source& source, Width width) {
    const Clock::time_point now = admissionNow();
    source.stalls[width] = withOneMore(source.stalls[width], now, epoch_);
    Networks& networks = networks_[width];
    const auto [entry, created] = networks.records.try_emplace(source.networks[width]);
    Record& record = entry->second;
    if (created) {
        record.inOrder = networks.byStall.insert(networks.byStall.end(), &entry->first);
    } else {
        networks.byStall.splice(networks.byStall.end(), networks.byStall, record.inOrder);
    }
    record.stalls = withOneMore(record.stalls, now, epoch_);
    record.lastStall = now;
}

/// To the end of the turn's queue, its place counted in the source, which is not ranked meanwhile. A place has been in
/// a queue once it has a time.
void PendingHandshakes::enter(Place& place, Turn turn) {
    Queue& queue = place.source->queues[turn];
    if (place.since != 0) {
        queue.splice(queue.end(), place.source->queues[place.turn], place.position);
    } else {
        queue.push_back(&place);
    }
    place.position = std::prev(queue.end());
    place.turn = turn;
    place.since = static_cast<int64_t>(++clock_);
}

/// For a source with places in the turn.
PendingHandshakes::Rank PendingHandshakes::rankOf(const Source& source, Turn turn) {
    const Queue& queue = source.queues[turn];
    return {-static_cast<int64_t>(source.size), -source.stalls[narrow], -source.stalls[wide],
            turn == stalled ? queue.front()->since : -queue.back()->since};
}

void PendingHandshakes::unrank(const Source& source) {
    for (const Turn turn : {stalled, moving}) {
        if (!source.queues[turn].empty()) {
            ranks_[turn].erase(rankOf(source, turn));
        }
    }
}

void PendingHandshakes::rank(Source& source) {
    for (const Turn turn : {stalled, moving}) {
        if (!source.queues[turn].empty()) {
            ranks_[turn].emplace(rankOf(source, turn), &source);
        }
    }
}

/// Under the lock.
Ref<Connection> PendingHandshakes::take(Place& place) {
    endWaiting(place);
    giveUpTurn(place);
    Source& source = *place.source;
    unrank(source);
    source.queues[place.turn].erase(place.position);
    --source.size;
    // Counted as it goes, once it is known to be quiet, rather than as it stalls: one that waits for its turn stalls
    // with its client's flight unread. A client alone on its networks that connects again after each failure holds one
    // place at a time, and so never weighs against a flood.
    for (const Width width : {narrow, wide}) {
        auto& places = networks_[width].places;
        const auto network = places.find(source.networks[width]);
        if (place.turn == stalled && network->second > 1) {
            recordStall(source, width);
        }
        if (--network->second == 0) {
            places.erase(network);
        }
    }
    rank(source);
    Ref<Connection> taken = std::move(place.connection);
    if (source.size == 0) {
        source.idle = idle_.insert(idle_.end(), &source);
        source.idleSince = admissionNow();
    }
    const int64_t worker = place.worker;
    places_.erase(taken.get());
    passTurns(worker);
    return taken;
}

void PendingHandshakes::keep(Source& source) {
    if (source.idle) {
        idle_.erase(*source.idle);
        source.idle.reset();
    }
}

/// Those that have held no place for a while, and the oldest of them past as many as there are places.
void PendingHandshakes::forgetIdle() {
    const Clock::time_point now = admissionNow();
    while (!idle_.empty() && (idle_.front()->idleSince + idleTime <= now || idle_.size() > places_.size())) {
        Source& source = *idle_.front();
        idle_.pop_front();
        sources_.erase(sources_.find(source.key));
    }
}

/// The records of networks whose stalls have aged away, and the oldest past as many as are kept of each width.
void PendingHandshakes::forgetRecords() {
    const Clock::time_point now = admissionNow();
    for (Networks& networks : networks_) {
        while (!networks.byStall.empty()) {
            const auto record = networks.records.find(*networks.byStall.front());
            if (record->second.lastStall + recordTime > now && networks.records.size() <= recordsKept) {
                break;
            }
            networks.byStall.pop_front();
            networks.records.erase(record);
        }
    }
}

}  // namespace ins
