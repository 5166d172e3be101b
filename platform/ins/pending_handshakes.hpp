#pragma once

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <list>
#include <unordered_map>
#include <vector>

namespace ins {

class Connection;

/// The connections of one listener whose handshake goes on. A peer that connects and says nothing holds a descriptor
/// for as long as the handshake may take, so past a limit the server drops one that has said nothing yet, the
/// oldest first, or else the oldest of all. A client that means to get in speaks at once, and so stays.
class PendingHandshakes : public pb::Object<PendingHandshakes> {
public:
    static constexpr char sortName[] = "INS___PENDING_HANDSHAKES";

    /// Counts the connection in, under its monitor, and gives those that it crowds out, which the caller drops once it
    /// has left that monitor. `setting` is that of the stack's options.
    [[nodiscard]] std::vector<Ref<Connection>> admit(Connection* connection, int64_t setting);
    /// After the connection's first bytes.
    void heard(Connection* connection);
    void remove(Connection* connection);

private:
    using Queue = std::list<Ref<Connection>>;
    struct Place {
        Queue* queue;
        Queue::iterator position;
    };

    Ref<Connection> takeOldest();
    void moveToHeard(Place& place);

    pb::Lock lock_;
    Queue silent_;
    Queue heard_;
    std::unordered_map<Connection*, Place> places_;
};

}  // namespace ins
