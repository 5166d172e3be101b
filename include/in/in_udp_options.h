/// A stack's UDP settings; a copy-on-write value.
#pragma once

#include <in/in_udp_port_range.h>

PB_DECLARE_CLASS(IN_API, InUdpOptions, inUdpOptions);

IN_API PB_NEW(InUdpOptions) inUdpOptionsCreate(void);
IN_API PB_NEW(InUdpOptions) inUdpOptionsCreateFrom(InUdpOptions* source);

/// Each key is its field's name in lower camel case.
IN_API PB_NEW(PbStore) inUdpOptionsStore(InUdpOptions* options);
/// Passes over what is missing or invalid.
IN_API PB_NEW(InUdpOptions) inUdpOptionsRestore(PbStore* store);

/// The local ports of channels; without a range the system chooses.
IN_API PB_NEW(InUdpPortRange) inUdpOptionsPortRange(InUdpOptions* options);
IN_API bool inUdpOptionsHasPortRange(InUdpOptions* options);
IN_API void inUdpOptionsSetPortRange(InUdpOptions** options, InUdpPortRange* range);
IN_API void inUdpOptionsDelPortRange(InUdpOptions** options);
