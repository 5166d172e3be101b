/// Moves the local TCP ports of a range by an offset, wrapping around from 65535 to 1; a copy-on-write value.
#pragma once

#include <in/in_tcp_port_range.h>

PB_DECLARE_CLASS(IN_API, InMapStaticTcpPortMapping, inMapStaticTcpPortMapping);

IN_API PB_NEW(InMapStaticTcpPortMapping) inMapStaticTcpPortMappingCreate(InTcpPortRange* portRange);
IN_API PB_NEW(InMapStaticTcpPortMapping) inMapStaticTcpPortMappingCreateFrom(InMapStaticTcpPortMapping* source);

/// The keys are "portRange" and "offset".
IN_API PB_NEW(PbStore) inMapStaticTcpPortMappingStore(InMapStaticTcpPortMapping* mapping);
/// Null without a valid range; an invalid offset is passed over.
IN_API PB_NEW(InMapStaticTcpPortMapping) inMapStaticTcpPortMappingTryRestore(PbStore* store);

IN_API PB_NEW(InTcpPortRange) inMapStaticTcpPortMappingPortRange(InMapStaticTcpPortMapping* mapping);
IN_API void inMapStaticTcpPortMappingSetPortRange(InMapStaticTcpPortMapping** mapping, InTcpPortRange* portRange);

/// From -65535 to 65535; 0 at first.
IN_API int64_t inMapStaticTcpPortMappingOffset(InMapStaticTcpPortMapping* mapping);
IN_API void inMapStaticTcpPortMappingSetOffset(InMapStaticTcpPortMapping** mapping, int64_t offset);
