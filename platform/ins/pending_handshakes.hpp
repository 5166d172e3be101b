#pragma once

#include <pb/pb_process.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <array>
#include <chrono>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace ins {

class Connection;

/// The connections of one listener whose handshake goes on. A peer that connects and then stalls holds a descriptor, so
/// past a limit a newcomer crowds one out. A handshake waits on its client from each flight of the server (the first
/// being the connection itself) until the client's next flight comes, and moves from then until the server's next
/// flight. One that waits has stalled, unless it began so lately that the client can hardly have answered, or, in a
/// turn that it answers at once (its hello, or a second one after a request to retry), hardly have sent it whole. One
/// that has stalled goes before any that moves: it is taken from the source that holds the most places, the newcomer
/// counted, or of those that hold as many, the one whose network's connections have more often gone once stalled
/// lately, or of those that tie, the one whose wider network's have; there, the one that has stalled longest. Else the
/// newest of those that move goes, from the source chosen so. A client that means to get in answers each flight at
/// once, and so stays, and never weighs against those that stall however often it comes again. A source counted anew,
/// or again once forgotten, starts from the stalls of its networks, so that a flood over many addresses of one holder
/// weighs as one, and one of an address in each of many networks weighs by the wider network around them, where each
/// stalls alone on its own. Every link has the same link-local network, fe80::/64, and any host on a link may take any
/// address of it, so a peer that has such an address counts by its link: each link is one source and its own networks,
/// and a flood on one weighs nothing on another. A source may hold only a share of the places: past that, a newcomer
/// from it crowds out one of its own that has stalled, or is turned away.
///
/// A step of the handshake that takes in what has come may cost a signature, and each worker takes its processes in the
/// order in which these were scheduled. So each such step first waits in its source's line at the step's worker,
/// holding no worker, and four at a time at each worker hold a turn: each turn that is free passes to the next source
/// in the worker's round that has one waiting there, whose process is scheduled again. A flood from a few sources thus
/// has its hellos answered in turn with a client's, one source alone has every turn, and a step waits behind no more
/// than four signatures to join its line. One that waits for its turn has bytes unread, and so moves.
///
/// A place is in one of two turns, `stalled` or `moving`, and in the second may be waiting (on `waiting_`) and, within
/// that, in a prompt turn (on `prompt_`). Every time is the admission's clock. The events, all under the lock:
///
///   event          comes                           sets                                 its time, and what it assumes
///   admit          as the connection is accepted   moving; waiting and prompt from now, prompt 3 ms: the hello comes
///                                                  bytesBefore 0; the source's size,    right behind the ACK that let
///                                                  no longer idle, and if new, its      it be accepted
///                                                  stalls from its networks' records;
///                                                  at the source's share, first the
///                                                  source's own that have stalled with
///                                                  nothing unread go, or else it is
///                                                  turned away
///   asks(work)     a step sent a flight whose      moving; waiting from now             waiting 1 s: a client answers
///                  answer costs the client work                                         within a few round trips
///   asks(noWork)   a step sent a request to retry  moving; waiting and prompt from now, prompt 3 ms and a round trip
///                  the hello                       bytesBefore the kernel's count;      as the kernel has measured it
///                                                  where the backend measures no round
///                                                  trip, as asks(work)
///   moves          a step took the handshake       moving; waiting and prompt end
///                  further, or any later step of
///                  the same turn of the client
///   waits          a step got nowhere              in a prompt turn, tookNowhere if it
///                                                  took in bytes; else stalled if it
///                                                  no longer waits
///   noteStalled    at each admit                   past its prompt: stalled, unless more than bytesBefore has
///                                                  come and not all been taken in nowhere, when only the prompt
///                                                  ends; past its waiting: stalled; once stalled, it waits no
///                                                  more
///   takeTurn       before a step with bytes to     hasTurn, or awaitingTurn in its source's line at `worker`,
///                  take in                         with the process to schedule
///   endTurn        after each step                 neither; the worker's free turns pass on
///   take           crowded out, or `remove`        the place goes, and if it goes       stalls age by e in 5 s, a
///                                                  stalled, for each of its networks    record is forgotten 30 s
///                                                  (/24 and /16, /48 and /32) that      after its last stall, or
///                                                  holds another, one more stall for    past 4096 records of a width
///                                                  the source and that network's record;
///                                                  the source idle from now if it holds none, and forgotten 5 s
///                                                  later, the time of a client's turn, or once the idle outnumber
///                                                  the places; the networks' records stay
///
/// A stalled place with bytes unread moves again when it would be chosen. The connection bounds each turn of its client
/// too, at 5 s: a round trip and two retransmissions.
class PendingHandshakes : public pb::Object<PendingHandshakes> {
public:
    static constexpr char sortName[] = "INS___PENDING_HANDSHAKES";

    PendingHandshakes();

    /// Counts the connection in, under its monitor, and gives those that it crowds out, which the caller drops once it
    /// has left that monitor; they are the connection itself if it is turned away. `setting` is that of the stack's
    /// options.
    [[nodiscard]] std::vector<Ref<Connection>> admit(Connection* connection, int64_t setting);
    /// What a flight of the server asks of its client: an answer that costs it work, or one that it sends at once, as
    /// it does its second hello after a request to retry the first.
    enum class Asks { work, noWork };
    /// After a step of the handshake that sent a flight, which begins the client's turn anew.
    void asks(Connection* connection, Asks asked);
    /// After a step that did not take the handshake any further, whether it took in bytes or none.
    void waits(Connection* connection, bool tookIn);
    /// After a step that took in a part of the client's next flight.
    void moves(Connection* connection);
    void remove(Connection* connection);
    /// Before a step that takes in what has come: whether it holds its turn, or else waits for it, and `process` is
    /// scheduled when it comes. One that holds no place goes at once.
    bool takeTurn(Connection* connection, PbProcess* process);
    /// After each step, whether it held a turn or not.
    void endTurn(Connection* connection);

private:
    /// Those that wait and have not yet stalled count among those that move.
    enum Turn : size_t { stalled, moving };
    using Clock = std::chrono::steady_clock;
    static constexpr double noStalls = -std::numeric_limits<double>::infinity();
    struct Place;
    using Queue = std::list<Place*>;
    struct Line {
        Queue waiting;
        std::list<Line*>::iterator inRound;
    };
    struct Worker {
        int64_t turnsHeld = 0;
        /// The lines of the sources that have a step waiting here, in the order in which they have their turns.
        std::list<Line*> round;
    };
    /// The networks around a source, by which its stalls are weighed: its own first, then the wider one around it.
    enum Width : size_t { narrow, wide };
    /// The connections from one address, one IPv6 network or one link, in the order in which they entered their turns.
    struct Source {
        std::string key;
        std::array<std::string, 2> networks;
        size_t size = 0;
        /// By width, how often its connections have gone once stalled lately while its network held another, as
        /// `Record::stalls`; one counted anew starts from its networks', so that a source gains nothing by being
        /// forgotten.
        std::array<double, 2> stalls = {noStalls, noStalls};
        std::array<Queue, 2> queues;
        /// Among those that hold no place.
        std::optional<std::list<Source*>::iterator> idle;
        Clock::time_point idleSince;
        /// By worker, those that wait for a turn there, in the order in which they came to.
        std::map<int64_t, Line> lines;
    };
    struct Place {
        Ref<Connection> connection;
        Source* source;
        Turn turn = moving;
        int64_t since = 0;
        Queue::iterator position;
        /// Among those that wait, until they stall.
        std::optional<Queue::iterator> waiting;
        /// Among those whose client answers at once, until it is known whether it has.
        std::optional<Queue::iterator> prompt;
        /// When the client can last have answered at once.
        Clock::time_point promptEnds;
        /// The bytes that had come when the prompt turn began, as the kernel counts them.
        int64_t bytesBefore = 0;
        /// Whether bytes of the prompt turn were taken in without taking the handshake further.
        bool tookNowhere = false;
        Clock::time_point waitingSince;
        bool hasTurn = false;
        /// In its source's line at the worker, with the process to schedule at its turn.
        std::optional<Queue::iterator> awaitingTurn;
        Ref<PbProcess> process;
        int64_t worker = 0;
    };
    /// The stalls of the connections from a network around their sources, an IPv4 /24 or /16, an IPv6 /48 or /32, or a
    /// link: those that went once stalled while the network held another.
    struct Record {
        /// The logarithm of their count, each aged from when it came to the admission's epoch: so counts compare as
        /// they would at any one moment, and change only as they grow.
        double stalls = noStalls;
        Clock::time_point lastStall;
        std::list<const std::string*>::iterator inOrder;
    };
    /// The networks of one width.
    struct Networks {
        std::unordered_map<std::string, Record> records;
        /// The places that their sources hold, where there are any.
        std::unordered_map<std::string, size_t> places;
        /// The keys of `records`, the one that stalled last at the end.
        std::list<const std::string*> byStall;
    };
    /// Most places first, then most stalls lately in the source's network, then in its wider one, then the first of
    /// the source's that stalled, or the last of those that move. `since` is unique.
    using Rank = std::tuple<int64_t, double, double, int64_t>;

    Place* placeOf(Connection* connection);
    Place* choose();
    Place* firstQuietOf(Source& source);
    void beginWaiting(Place& place);
    void beginPrompt(Place& place, int64_t bytesBefore, Clock::duration moment);
    void endWaiting(Place& place);
    static bool answeredPromptly(const Place& place);
    void noteStalled();
    void keep(Source& source);
    void forgetIdle();
    void recordStall(Source& source, Width width);
    void forgetRecords();
    void turnTo(Place& place, Turn turn);
    void enter(Place& place, Turn turn);
    static Rank rankOf(const Source& source, Turn turn);
    void unrank(const Source& source);
    void rank(Source& source);
    Ref<Connection> take(Place& place);
    void giveUpTurn(Place& place);
    void passTurns(int64_t worker);

    pb::Lock lock_;
    std::unordered_map<std::string, Source> sources_;
    std::array<Networks, 2> networks_;
    Clock::time_point epoch_;
    std::unordered_map<Connection*, Place> places_;
    std::array<std::map<Rank, Source*>, 2> ranks_;
    /// Those that wait and have not stalled yet, in the order in which they began.
    Queue waiting_;
    /// Those of `waiting_` whose client answers at once, in the order in which their moments to do so end.
    Queue prompt_;
    /// The sources that hold no place, in the order in which they came to.
    std::list<Source*> idle_;
    uint64_t clock_ = 0;
    std::vector<Worker> workers_;
};

}  // namespace ins
