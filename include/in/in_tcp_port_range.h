/// Up to 65535 consecutive TCP ports; a copy-on-write value. Its users stop at port 65535.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InTcpPortRange, inTcpPortRange);

IN_API PB_NEW(InTcpPortRange) inTcpPortRangeCreate(int64_t firstPort, int64_t count);
IN_API PB_NEW(InTcpPortRange) inTcpPortRangeCreateFrom(InTcpPortRange* source);

IN_API int64_t inTcpPortRangeFirstPort(InTcpPortRange* range);
IN_API void inTcpPortRangeSetFirstPort(InTcpPortRange** range, int64_t firstPort);
IN_API int64_t inTcpPortRangeCount(InTcpPortRange* range);
IN_API void inTcpPortRangeSetCount(InTcpPortRange** range, int64_t count);

/// The keys are "firstPort" and "count".
IN_API PB_NEW(PbStore) inTcpPortRangeStore(InTcpPortRange* range);
IN_API PB_NEW(InTcpPortRange) inTcpPortRangeTryRestore(PbStore* store);
