/*
 * Writes a UDP socket's address and flags to a trace, and skips even the flag conversion while
 * nothing is recorded.
 */
#pragma once

#include <in/in_udp_address.h>
#include <in/in_udp_flags.h>
#include <tr/cxx/stream.hpp>

namespace in {

inline void traceUdpSocket(const tr::Stream& trace, const char* addressProperty, InUdpAddress* address, int64_t flags) {
    if (tr::recording()) {
        trace.property(addressProperty, "%o", address);
        trace.property("inUdpFlags", "%~s", inUdpFlagsToString(flags));
    }
}

}  // namespace in
