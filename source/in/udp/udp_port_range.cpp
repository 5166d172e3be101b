/*
 * Keeps a range of UDP ports as a first port and a count. Creation goes through the same two
 * setters that later changes use, so a value meets the same assertion either way, and each of the
 * two is checked on its own. The setters call pb::unshare on the caller's reference before they
 * write.
 */
#include <in/in_udp_port_range.h>

#include <in/in_udp_address.h>

#include "base/port_range.hpp"

struct InUdpPortRange : pb::Object<InUdpPortRange>, in::PortRange {};
PB_DEFINE_CLASS(InUdpPortRange, inUdpPortRange, IN_UDP_PORT_RANGE);
IN_DEFINE_PORT_RANGE(InUdpPortRange, inUdpPortRangeCreateFrom, inUdpPortRangeStore, inUdpPortRangeTryRestore);

PB_NEW(InUdpPortRange) inUdpPortRangeCreate(int64_t firstPort, int64_t count) {
    Ref range = pb::make<InUdpPortRange>();
    inUdpPortRangeSetFirstPort(range.slot(), firstPort);
    inUdpPortRangeSetCount(range.slot(), count);
    return range;
}

int64_t inUdpPortRangeFirstPort(InUdpPortRange* range) {
    PB_ASSERT(range);
    return range->firstPort;
}

void inUdpPortRangeSetFirstPort(InUdpPortRange** range, int64_t firstPort) {
    PB_ASSERT_AS(IN_UDP_PORT_OK(firstPort), "IN_UDP_PORT_OK( firstPort )");
    pb::unshare(range).firstPort = firstPort;
}

int64_t inUdpPortRangeCount(InUdpPortRange* range) {
    PB_ASSERT(range);
    return range->count;
}

void inUdpPortRangeSetCount(InUdpPortRange** range, int64_t count) {
    // A count of 0 passes, so a range can be empty; -1 and 65536 fail the assertion.
    PB_ASSERT(count >= 0 && count <= 65535);
    pb::unshare(range).count = count;
}
