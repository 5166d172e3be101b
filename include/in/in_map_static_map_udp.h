/// Works out, once, the mapped form of one local UDP address, by the options that the static stack has when the job
/// is created. Releasing the job abandons it.
#pragma once

#include <in/in_map_static_map_result.h>
#include <in/in_map_static_stack.h>
#include <in/in_stack.h>
#include <in/in_udp_address.h>

PB_DECLARE_CLASS(IN_API, InMapStaticMapUdp, inMapStaticMapUdp);

/// A host name is looked up on `inStack`; with any other host the job has ended when this returns. The anchor may be
/// null.
IN_API PB_NEW(InMapStaticMapUdp) inMapStaticMapUdpCreate(InMapStaticStack* stack, InStack* inStack,
                                                         InUdpAddress* localAddress, TrAnchor* anchor);
IN_API void inMapStaticMapUdpTraceCompleteAnchor(InMapStaticMapUdp* map, TrAnchor* anchor);

IN_API PB_NEW(InMapStaticStack) inMapStaticMapUdpStack(InMapStaticMapUdp* map);
IN_API PB_NEW(InStack) inMapStaticMapUdpInStack(InMapStaticMapUdp* map);
IN_API PB_NEW(InUdpAddress) inMapStaticMapUdpLocalAddress(InMapStaticMapUdp* map);

IN_API bool inMapStaticMapUdpEnd(InMapStaticMapUdp* map);
IN_API void inMapStaticMapUdpEndAddSignalable(InMapStaticMapUdp* map, PbSignalable* signalable);
IN_API void inMapStaticMapUdpEndDelSignalable(InMapStaticMapUdp* map, PbSignalable* signalable);

/// -1 before the end.
IN_API int64_t inMapStaticMapUdpResult(InMapStaticMapUdp* map);
IN_API bool inMapStaticMapUdpHasResult(InMapStaticMapUdp* map);

/// Null unless the result is IN_MAP_STATIC_MAP_RESULT_MAPPED.
IN_API PB_NEW(InUdpAddress) inMapStaticMapUdpMappedLocalAddress(InMapStaticMapUdp* map);
IN_API bool inMapStaticMapUdpHasMappedLocalAddress(InMapStaticMapUdp* map);
