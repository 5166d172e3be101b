#include <in/in_udp_port_range.h>

#include <in/in_udp_address.h>

#include "base/port_range.hpp"

struct InUdpPortRange : pb::Object<InUdpPortRange>, in::PortRange {};
PB_DEFINE_CLASS(InUdpPortRange, inUdpPortRange, IN_UDP_PORT_RANGE);
IN_DEFINE_PORT_RANGE(
    InUdpPortRange,
    inUdpPortRangeCreate,
    inUdpPortRangeCreateFrom,
    inUdpPortRangeStore,
    inUdpPortRangeTryRestore,
    inUdpPortRangeSetFirstPort,
    inUdpPortRangeSetCount);
IN_DEFINE_PORT_RANGE_PORTS(
    InUdpPortRange,
    inUdpPortRangeFirstPort,
    inUdpPortRangeSetFirstPort,
    inUdpPortRangeCount,
    inUdpPortRangeSetCount,
    IN_UDP_PORT_OK,
    "IN_UDP_PORT_OK( firstPort )");
