/// A fixed mapping of local addresses: one host stands for all of them, and ports move by range; a copy-on-write value.
#pragma once

#include <in/in_map_static_tcp_port_mapping.h>
#include <in/in_map_static_udp_port_mapping.h>

PB_DECLARE_CLASS(IN_API, InMapStaticOptions, inMapStaticOptions);

IN_API PB_NEW(InMapStaticOptions) inMapStaticOptionsCreate(void);
IN_API PB_NEW(InMapStaticOptions) inMapStaticOptionsCreateFrom(InMapStaticOptions* source);

/// The keys are "host", "tcpPortMappings" and "udpPortMappings".
IN_API PB_NEW(PbStore) inMapStaticOptionsStore(InMapStaticOptions* options);
/// Passes over what is missing or invalid.
IN_API PB_NEW(InMapStaticOptions) inMapStaticOptionsRestore(PbStore* store);

/// A domain name or the text of an address. Without one, every mapping fails.
IN_API PB_NEW(PbString) inMapStaticOptionsHost(InMapStaticOptions* options);
IN_API bool inMapStaticOptionsHasHost(InMapStaticOptions* options);
IN_API void inMapStaticOptionsSetHost(InMapStaticOptions** options, PbString* host);
IN_API void inMapStaticOptionsDelHost(InMapStaticOptions** options);

/// The first mapping whose range holds a port moves it. An empty list keeps every port; any other list fails for the
/// ports that it does not cover.
IN_API int64_t inMapStaticOptionsTcpPortMappingsLength(InMapStaticOptions* options);
IN_API PB_NEW(PbVector) inMapStaticOptionsTcpPortMappingsVector(InMapStaticOptions* options);
IN_API void inMapStaticOptionsSetTcpPortMappingsVector(InMapStaticOptions** options, PbVector* vec);
IN_API void inMapStaticOptionsClearTcpPortMappings(InMapStaticOptions** options);
IN_API PB_NEW(InMapStaticTcpPortMapping) inMapStaticOptionsTcpPortMappingAt(InMapStaticOptions* options, int64_t index);
IN_API void inMapStaticOptionsSetTcpPortMappingAt(InMapStaticOptions** options, int64_t index,
                                                  InMapStaticTcpPortMapping* mapping);
IN_API void inMapStaticOptionsDelTcpPortMappingAt(InMapStaticOptions** options, int64_t index);
IN_API void inMapStaticOptionsAppendTcpPortMapping(InMapStaticOptions** options, InMapStaticTcpPortMapping* mapping);
IN_API void inMapStaticOptionsPrependTcpPortMapping(InMapStaticOptions** options, InMapStaticTcpPortMapping* mapping);
IN_API void inMapStaticOptionsInsertTcpPortMapping(InMapStaticOptions** options, int64_t index,
                                                   InMapStaticTcpPortMapping* mapping);

/// The same for UDP.
IN_API int64_t inMapStaticOptionsUdpPortMappingsLength(InMapStaticOptions* options);
IN_API PB_NEW(PbVector) inMapStaticOptionsUdpPortMappingsVector(InMapStaticOptions* options);
IN_API void inMapStaticOptionsSetUdpPortMappingsVector(InMapStaticOptions** options, PbVector* vec);
IN_API void inMapStaticOptionsClearUdpPortMappings(InMapStaticOptions** options);
IN_API PB_NEW(InMapStaticUdpPortMapping) inMapStaticOptionsUdpPortMappingAt(InMapStaticOptions* options, int64_t index);
IN_API void inMapStaticOptionsSetUdpPortMappingAt(InMapStaticOptions** options, int64_t index,
                                                  InMapStaticUdpPortMapping* mapping);
IN_API void inMapStaticOptionsDelUdpPortMappingAt(InMapStaticOptions** options, int64_t index);
IN_API void inMapStaticOptionsAppendUdpPortMapping(InMapStaticOptions** options, InMapStaticUdpPortMapping* mapping);
IN_API void inMapStaticOptionsPrependUdpPortMapping(InMapStaticOptions** options, InMapStaticUdpPortMapping* mapping);
IN_API void inMapStaticOptionsInsertUdpPortMapping(InMapStaticOptions** options, int64_t index,
                                                   InMapStaticUdpPortMapping* mapping);
