/// A UDP endpoint, written as 192.0.2.1:5060 or [::1]:5060; a copy-on-write value.
#pragma once

#include <in/in_address.h>

#define IN_UDP_PORT_INVALID (-1)
#define IN_UDP_PORT_OK(port) ((port) >= 1 && (port) <= 65535)

PB_DECLARE_CLASS(IN_API, InUdpAddress, inUdpAddress);

IN_API PB_NEW(InUdpAddress) inUdpAddressCreate(InAddress* address, int64_t port);
IN_API PB_NEW(InUdpAddress) inUdpAddressCreateFrom(InUdpAddress* source);

IN_API PB_NEW(InAddress) inUdpAddressAddress(InUdpAddress* endpoint);
IN_API void inUdpAddressSetAddress(InUdpAddress** endpoint, InAddress* address);
IN_API int64_t inUdpAddressPort(InUdpAddress* endpoint);
IN_API void inUdpAddressSetPort(InUdpAddress** endpoint, int64_t port);

/// The keys are "address" and "port".
IN_API PB_NEW(PbStore) inUdpAddressStore(InUdpAddress* endpoint);
IN_API PB_NEW(InUdpAddress) inUdpAddressTryRestore(PbStore* store);

IN_API void in___UdpAddressConvertToSockaddr(InUdpAddress* endpoint, struct sockaddr_storage* result,
                                             socklen_t* length);
/// Updates the caller's reference, which may be null, and allocates nothing if it holds that endpoint already.
/// For another family or the port 0 the result is false and the reference null.
IN_API bool in___UdpAddressTryConvertFromSockaddr(InUdpAddress** endpoint, const struct sockaddr* source,
                                                  socklen_t length);
