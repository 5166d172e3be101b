/// Which interface and address a network stack may use, and what is built on it inherits; a copy-on-write value.
#pragma once

#include <in/in_dns_options.h>
#include <in/in_flags.h>
#include <in/in_network.h>
#include <in/in_tcp_options.h>
#include <in/in_udp_options.h>

PB_DECLARE_CLASS(IN_API, InOptions, inOptions);

IN_API PB_NEW(InOptions) inOptionsCreate(void);
IN_API PB_NEW(InOptions) inOptionsCreateFrom(InOptions* source);

/// Each key is its field's name in lower camel case. Fields at their default are written only with `full`.
IN_API PB_NEW(PbStore) inOptionsStore(InOptions* options, bool full);
/// Passes over what is missing or invalid.
IN_API PB_NEW(InOptions) inOptionsRestore(PbStore* store);

/// IN_FLAG_ values. They are always stored.
IN_API int64_t inOptionsFlags(InOptions* options);
IN_API void inOptionsSetFlags(InOptions** options, int64_t flags);

/// The operating system's name of the interface to bind to.
IN_API PB_NEW(PbString) inOptionsInterface(InOptions* options);
IN_API bool inOptionsHasInterface(InOptions* options);
IN_API void inOptionsSetInterface(InOptions** options, PbString* interface);
IN_API void inOptionsDelInterface(InOptions** options);

/// Only addresses in this network qualify.
IN_API PB_NEW(InNetwork) inOptionsNetwork(InOptions* options);
IN_API bool inOptionsHasNetwork(InOptions* options);
IN_API void inOptionsSetNetwork(InOptions** options, InNetwork* network);
IN_API void inOptionsDelNetwork(InOptions** options);

/// Only addresses of this version qualify; -1 for either.
IN_API int64_t inOptionsAddressVersion(InOptions* options);
IN_API bool inOptionsHasAddressVersion(InOptions* options);
IN_API void inOptionsSetAddressVersion(InOptions** options, int64_t version);
IN_API void inOptionsDelAddressVersion(InOptions** options);

/// Only this address qualifies.
IN_API PB_NEW(InAddress) inOptionsAddress(InOptions* options);
IN_API bool inOptionsHasAddress(InOptions* options);
IN_API void inOptionsSetAddress(InOptions** options, InAddress* address);
IN_API void inOptionsDelAddress(InOptions** options);

IN_API PB_NEW(InDnsOptions) inOptionsDnsOptions(InOptions* options);
IN_API bool inOptionsDnsOptionsDefault(InOptions* options);
IN_API void inOptionsSetDnsOptions(InOptions** options, InDnsOptions* dnsOptions);
IN_API void inOptionsSetDnsOptionsDefault(InOptions** options);

IN_API PB_NEW(InTcpOptions) inOptionsTcpOptions(InOptions* options);
IN_API bool inOptionsTcpOptionsDefault(InOptions* options);
IN_API void inOptionsSetTcpOptions(InOptions** options, InTcpOptions* tcpOptions);
IN_API void inOptionsSetTcpOptionsDefault(InOptions** options);

IN_API PB_NEW(InUdpOptions) inOptionsUdpOptions(InOptions* options);
IN_API bool inOptionsUdpOptionsDefault(InOptions* options);
IN_API void inOptionsSetUdpOptions(InOptions** options, InUdpOptions* udpOptions);
IN_API void inOptionsSetUdpOptionsDefault(InOptions** options);
