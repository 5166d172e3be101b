#pragma once

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace ins {

class Connection;

/// The connections of one listener whose handshake goes on. A peer that connects and says nothing holds a descriptor
/// for as long as the handshake may take, so past a limit the server drops one that has not yet sent its whole first
/// record, the oldest first, or else the oldest of all. A client that means to get in sends that record at once, and
/// so stays. One address may hold only a share of the places: past that, a newcomer from it crowds out one of its own
/// that has said nothing yet, or is turned away.
class PendingHandshakes : public pb::Object<PendingHandshakes> {
public:
    static constexpr char sortName[] = "INS___PENDING_HANDSHAKES";

    /// Counts the connection in, under its monitor, and gives those that it crowds out, which the caller drops once it
    /// has left that monitor; they are the connection itself if it is turned away. `setting` is that of the stack's
    /// options.
    [[nodiscard]] std::vector<Ref<Connection>> admit(Connection* connection, int64_t setting);
    /// After the connection's whole first record.
    void heard(Connection* connection);
    void remove(Connection* connection);

private:
    using Queue = std::list<Connection*>;
    /// Connections in the order in which they came.
    struct Queues {
        Queue silent;
        Queue heard;

        size_t size() const { return silent.size() + heard.size(); }
        Connection* quietest() const;
        Connection* oldest() const;
    };
    using Sources = std::unordered_map<std::string, Queues>;
    /// Where a connection is, among all and among those of its address.
    struct Place {
        Ref<Connection> connection;
        Sources::value_type* source;
        Queue::iterator everyone;
        Queue::iterator ofSource;
        bool heard = false;
    };

    Ref<Connection> take(Connection* connection);

    pb::Lock lock_;
    Queues everyone_;
    Sources sources_;
    std::unordered_map<Connection*, Place> places_;
};

}  // namespace ins
