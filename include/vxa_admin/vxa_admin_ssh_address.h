/// Where sshd listens: an address, a port or both. A copy-on-write value, ordered by address and then by port, with
/// what is absent first.
#pragma once

#include <in/in_tcp_address.h>
#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminSshAddress, vxaAdminSshAddress);

VXA_ADMIN_API PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressCreate(InAddress* optionalAddress, int64_t optionalPort);
VXA_ADMIN_API PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressCreateFrom(VxaAdminSshAddress* source);

/// The keys are "address" and "port".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminSshAddressStore(VxaAdminSshAddress* sshAddress);
/// Passes over what is missing or invalid.
VXA_ADMIN_API PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressRestore(PbStore* store);

/// The line of sshd_config, such as "ListenAddress [::1]:22" or "Port 22"; empty without address and port.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminSshAddressToConfig(VxaAdminSshAddress* sshAddress);
/// Null for any other line, and for one with a host name.
VXA_ADMIN_API PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressFromConfig(PbString* line);

VXA_ADMIN_API PB_NEW(InAddress) vxaAdminSshAddressAddress(VxaAdminSshAddress* sshAddress);
VXA_ADMIN_API bool vxaAdminSshAddressHasAddress(VxaAdminSshAddress* sshAddress);
VXA_ADMIN_API void vxaAdminSshAddressSetAddress(VxaAdminSshAddress** sshAddress, InAddress* address);
VXA_ADMIN_API void vxaAdminSshAddressDelAddress(VxaAdminSshAddress** sshAddress);

/// From 1 to 65535, or IN_TCP_PORT_INVALID for none.
VXA_ADMIN_API int64_t vxaAdminSshAddressPort(VxaAdminSshAddress* sshAddress);
VXA_ADMIN_API bool vxaAdminSshAddressHasPort(VxaAdminSshAddress* sshAddress);
VXA_ADMIN_API void vxaAdminSshAddressSetPort(VxaAdminSshAddress** sshAddress, int64_t port);
VXA_ADMIN_API void vxaAdminSshAddressDelPort(VxaAdminSshAddress** sshAddress);
