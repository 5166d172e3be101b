#pragma once

#include <in/in_address.h>
#include <in/in_nw_mac_address.h>
#include <tr/cxx/stream.hpp>

#include <string>

namespace in {

/// Tells the neighbours that an IPv4 address is now at this MAC address, which may be null. It takes about 10 ms.
/// Whatever keeps it from doing so is only traced.
void sendGratuitousArp(const std::string& linkName, InNwMacAddress* mac, InAddress* address, const tr::Stream& trace);

}  // namespace in
