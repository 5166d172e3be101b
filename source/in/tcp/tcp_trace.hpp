#pragma once

#include <in/in_tcp_address.h>
#include <in/in_tcp_flags.h>
#include <tr/cxx/stream.hpp>

namespace in {

inline void traceTcpFlags(const tr::Stream& trace, int64_t flags) {
    if (tr::recording()) {
        trace.property("inTcpFlags", "%~s", inTcpFlagsToString(flags));
    }
}

inline void traceTcpAddresses(const tr::Stream& trace, InTcpAddress* localAddress, InTcpAddress* remoteAddress) {
    trace.property("inLocalTcpAddress", "%o", localAddress);
    trace.property("inRemoteTcpAddress", "%o", remoteAddress);
}

}  // namespace in
