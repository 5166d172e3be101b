#pragma once

#include <in/in_tcp_channel.h>

#include "openssl.hpp"

namespace ins {

/// Lets OpenSSL read and write the channel directly, which must outlive the connection. To OpenSSL, a channel that
/// has ended looks like one that is not ready.
void useChannel(SSL* ssl, InTcpChannel* channel);

}  // namespace ins
