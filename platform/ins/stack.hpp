#pragma once

#include <ins/ins_stack.h>

#include "peer_check.hpp"

namespace ins {

/// What a stack gives to one connection.
struct Session {
    Ssl ssl;
    PeerCheck peerCheck;
    int64_t handshakeTimeout;
    int64_t maxPendingHandshakes;
};

/// Nothing while the stack has no usable identity.
std::optional<Session> tryCreateSession(InsStack* stack);

}  // namespace ins
