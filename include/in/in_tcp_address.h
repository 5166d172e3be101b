/// A TCP endpoint, written as 192.0.2.1:5060 or [::1]:5060; a copy-on-write value.
#pragma once

#include <in/in_address.h>

#define IN_TCP_PORT_INVALID (-1)
#define IN_TCP_PORT_OK(port) ((port) >= 1 && (port) <= 65535)

PB_DECLARE_CLASS(IN_API, InTcpAddress, inTcpAddress);

IN_API PB_NEW(InTcpAddress) inTcpAddressCreate(InAddress* address, int64_t port);
IN_API PB_NEW(InTcpAddress) inTcpAddressCreateFrom(InTcpAddress* source);

IN_API PB_NEW(InAddress) inTcpAddressAddress(InTcpAddress* endpoint);
IN_API void inTcpAddressSetAddress(InTcpAddress** endpoint, InAddress* address);
IN_API int64_t inTcpAddressPort(InTcpAddress* endpoint);
IN_API void inTcpAddressSetPort(InTcpAddress** endpoint, int64_t port);

/// The keys are "address" and "port".
IN_API PB_NEW(PbStore) inTcpAddressStore(InTcpAddress* endpoint);
IN_API PB_NEW(InTcpAddress) inTcpAddressTryRestore(PbStore* store);

IN_API void in___TcpAddressConvertToSockaddr(InTcpAddress* endpoint, struct sockaddr_storage* result,
                                             socklen_t* length);
/// Updates the caller's reference, which may be null, and allocates nothing if it holds that endpoint already.
/// For another family or the port 0 the result is false and the reference null.
IN_API bool in___TcpAddressTryConvertFromSockaddr(InTcpAddress** endpoint, const struct sockaddr* source,
                                                  socklen_t length);
