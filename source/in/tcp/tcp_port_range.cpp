#include <in/in_tcp_port_range.h>

#include <in/in_tcp_address.h>

#include "base/port_range.hpp"

struct InTcpPortRange : pb::Object<InTcpPortRange>, in::PortRange {};
PB_DEFINE_CLASS(InTcpPortRange, inTcpPortRange, IN_TCP_PORT_RANGE);
IN_DEFINE_PORT_RANGE(
    InTcpPortRange,
    inTcpPortRangeCreate,
    inTcpPortRangeCreateFrom,
    inTcpPortRangeStore,
    inTcpPortRangeTryRestore,
    inTcpPortRangeSetFirstPort,
    inTcpPortRangeSetCount);
IN_DEFINE_PORT_RANGE_PORTS(
    InTcpPortRange,
    inTcpPortRangeFirstPort,
    inTcpPortRangeSetFirstPort,
    inTcpPortRangeCount,
    inTcpPortRangeSetCount,
    IN_TCP_PORT_OK,
    "IN_TCP_PORT_OK( firstPort )");
