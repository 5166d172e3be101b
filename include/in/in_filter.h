/// Decides which remote addresses are permitted. The filter rebuilds its list in the background when its options or
/// its stack change, and at an interval; until the last lookup of a rebuild has ended, the previous list holds.
/// Any thread may use it.
#pragma once

#include <in/in_filter_options.h>
#include <in/in_tcp_address.h>
#include <in/in_udp_address.h>

PB_DECLARE_CLASS(IN_API, InFilter, inFilter);

/// The literal addresses are permitted when this returns. The anchor may be null.
IN_API PB_NEW(InFilter) inFilterCreate(InFilterOptions* options, TrAnchor* anchor);
IN_API void inFilterTraceCompleteAnchor(InFilter* filter, TrAnchor* anchor);

/// The options last set, which may not be in force yet.
IN_API PB_NEW(InFilterOptions) inFilterOptions(InFilter* filter);
IN_API void inFilterSetOptions(InFilter* filter, InFilterOptions* options);

/// Whether the address is permitted. A check never waits for a lookup, and ports play no part in it.
IN_API bool inFilterCheck(InFilter* filter, InAddress* address);
IN_API bool inFilterCheckTcpAddress(InFilter* filter, InTcpAddress* tcpAddress);
IN_API bool inFilterCheckUdpAddress(InFilter* filter, InUdpAddress* udpAddress);
