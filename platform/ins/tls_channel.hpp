#pragma once

#include <in/in_tcp_channel.h>
#include <ins/ins_tls_channel.h>

#include "pending_handshakes.hpp"

namespace ins {

/// The server's side of an accepted connection, or null.
Ref<InsTlsChannel> tryServe(InsStack* stack, InTcpChannel* tcp, PendingHandshakes* pending);

/// OpenSSL writes whole records, which gain nothing by waiting. Nagle's algorithm would hold a client's first request
/// back until the server's delayed acknowledgement of the handshake.
constexpr int64_t tcpFlagsForTls(int64_t flags) {
    return flags | IN_TCP_FLAG_NO_DELAY;
}

}  // namespace ins
