/// Works out, once, the mapped form of one local TCP address, by the options that the static stack has when the job
/// is created. Releasing the job abandons it.
#pragma once

#include <in/in_map_static_map_result.h>
#include <in/in_map_static_stack.h>
#include <in/in_stack.h>
#include <in/in_tcp_address.h>

PB_DECLARE_CLASS(IN_API, InMapStaticMapTcp, inMapStaticMapTcp);

/// A host name is looked up on `inStack`; with any other host the job has ended when this returns. The anchor may be
/// null.
IN_API PB_NEW(InMapStaticMapTcp) inMapStaticMapTcpCreate(InMapStaticStack* stack, InStack* inStack,
                                                         InTcpAddress* localAddress, TrAnchor* anchor);
IN_API void inMapStaticMapTcpTraceCompleteAnchor(InMapStaticMapTcp* map, TrAnchor* anchor);

IN_API PB_NEW(InMapStaticStack) inMapStaticMapTcpStack(InMapStaticMapTcp* map);
IN_API PB_NEW(InStack) inMapStaticMapTcpInStack(InMapStaticMapTcp* map);
IN_API PB_NEW(InTcpAddress) inMapStaticMapTcpLocalAddress(InMapStaticMapTcp* map);

IN_API bool inMapStaticMapTcpEnd(InMapStaticMapTcp* map);
IN_API void inMapStaticMapTcpEndAddSignalable(InMapStaticMapTcp* map, PbSignalable* signalable);
IN_API void inMapStaticMapTcpEndDelSignalable(InMapStaticMapTcp* map, PbSignalable* signalable);

/// -1 before the end.
IN_API int64_t inMapStaticMapTcpResult(InMapStaticMapTcp* map);
IN_API bool inMapStaticMapTcpHasResult(InMapStaticMapTcp* map);

/// Null unless the result is IN_MAP_STATIC_MAP_RESULT_MAPPED.
IN_API PB_NEW(InTcpAddress) inMapStaticMapTcpMappedLocalAddress(InMapStaticMapTcp* map);
IN_API bool inMapStaticMapTcpHasMappedLocalAddress(InMapStaticMapTcp* map);
