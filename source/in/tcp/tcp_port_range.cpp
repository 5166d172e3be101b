#include <in/in_tcp_port_range.h>

#include <in/in_tcp_address.h>

#include "base/port_range.hpp"

struct InTcpPortRange : pb::Object<InTcpPortRange>, in::PortRange {};
PB_DEFINE_CLASS(InTcpPortRange, inTcpPortRange, IN_TCP_PORT_RANGE);
IN_DEFINE_PORT_RANGE(InTcpPortRange, inTcpPortRangeCreateFrom, inTcpPortRangeStore, inTcpPortRangeTryRestore);

PB_NEW(InTcpPortRange) inTcpPortRangeCreate(int64_t firstPort, int64_t count) {
    Ref range = pb::make<InTcpPortRange>();
    inTcpPortRangeSetFirstPort(range.slot(), firstPort);
    inTcpPortRangeSetCount(range.slot(), count);
    return range;
}

int64_t inTcpPortRangeFirstPort(InTcpPortRange* range) {
    PB_ASSERT(range);
    return range->firstPort;
}

void inTcpPortRangeSetFirstPort(InTcpPortRange** range, int64_t firstPort) {
    PB_ASSERT_AS(IN_TCP_PORT_OK(firstPort), "IN_TCP_PORT_OK( firstPort )");
    pb::unshare(range).firstPort = firstPort;
}

int64_t inTcpPortRangeCount(InTcpPortRange* range) {
    PB_ASSERT(range);
    return range->count;
}

void inTcpPortRangeSetCount(InTcpPortRange** range, int64_t count) {
    PB_ASSERT(count >= 0 && count <= 65535);
    pb::unshare(range).count = count;
}
