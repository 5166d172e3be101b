/// Up to 65535 consecutive UDP ports; a copy-on-write value. Its users stop at port 65535.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InUdpPortRange, inUdpPortRange);

IN_API PB_NEW(InUdpPortRange) inUdpPortRangeCreate(int64_t firstPort, int64_t count);
IN_API PB_NEW(InUdpPortRange) inUdpPortRangeCreateFrom(InUdpPortRange* source);

IN_API int64_t inUdpPortRangeFirstPort(InUdpPortRange* range);
IN_API void inUdpPortRangeSetFirstPort(InUdpPortRange** range, int64_t firstPort);
IN_API int64_t inUdpPortRangeCount(InUdpPortRange* range);
IN_API void inUdpPortRangeSetCount(InUdpPortRange** range, int64_t count);

/// The keys are "firstPort" and "count".
IN_API PB_NEW(PbStore) inUdpPortRangeStore(InUdpPortRange* range);
IN_API PB_NEW(InUdpPortRange) inUdpPortRangeTryRestore(PbStore* store);
