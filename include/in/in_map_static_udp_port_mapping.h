/// Moves the local UDP ports of a range by an offset, wrapping around from 65535 to 1; a copy-on-write value.
#pragma once

#include <in/in_udp_port_range.h>

PB_DECLARE_CLASS(IN_API, InMapStaticUdpPortMapping, inMapStaticUdpPortMapping);

IN_API PB_NEW(InMapStaticUdpPortMapping) inMapStaticUdpPortMappingCreate(InUdpPortRange* portRange);
IN_API PB_NEW(InMapStaticUdpPortMapping) inMapStaticUdpPortMappingCreateFrom(InMapStaticUdpPortMapping* source);

/// The keys are "portRange" and "offset".
IN_API PB_NEW(PbStore) inMapStaticUdpPortMappingStore(InMapStaticUdpPortMapping* mapping);
/// Null without a valid range; an invalid offset is passed over.
IN_API PB_NEW(InMapStaticUdpPortMapping) inMapStaticUdpPortMappingTryRestore(PbStore* store);

IN_API PB_NEW(InUdpPortRange) inMapStaticUdpPortMappingPortRange(InMapStaticUdpPortMapping* mapping);
IN_API void inMapStaticUdpPortMappingSetPortRange(InMapStaticUdpPortMapping** mapping, InUdpPortRange* portRange);

/// From -65535 to 65535; 0 at first.
IN_API int64_t inMapStaticUdpPortMappingOffset(InMapStaticUdpPortMapping* mapping);
IN_API void inMapStaticUdpPortMappingSetOffset(InMapStaticUdpPortMapping** mapping, int64_t offset);
