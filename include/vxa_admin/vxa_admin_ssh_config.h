/// The ordered set of addresses on which sshd listens, as a copy-on-write value and in /etc/ssh/sshd_config.
#pragma once

#include <pb/pb_vector.h>
#include <vxa_admin/vxa_admin_ssh_address.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminSshConfig, vxaAdminSshConfig);

VXA_ADMIN_API PB_NEW(VxaAdminSshConfig) vxaAdminSshConfigCreate(void);
VXA_ADMIN_API PB_NEW(VxaAdminSshConfig) vxaAdminSshConfigCreateFrom(VxaAdminSshConfig* source);

/// The list "addresses", unless there are none.
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminSshConfigStore(VxaAdminSshConfig* config);
/// Never null.
VXA_ADMIN_API PB_NEW(VxaAdminSshConfig) vxaAdminSshConfigTryRestore(PbStore* store);

VXA_ADMIN_API PB_NEW(PbVector) vxaAdminSshConfigAddresses(VxaAdminSshConfig* config);
VXA_ADMIN_API void vxaAdminSshConfigSetAddresses(VxaAdminSshConfig** config, PbVector* addresses);
VXA_ADMIN_API int64_t vxaAdminSshConfigAddressesLength(VxaAdminSshConfig* config);
VXA_ADMIN_API PB_NEW(VxaAdminSshAddress) vxaAdminSshConfigAddressAt(VxaAdminSshConfig* config, int64_t index);
VXA_ADMIN_API void vxaAdminSshConfigAddAddress(VxaAdminSshConfig** config, VxaAdminSshAddress* address);

/// The file's ListenAddress and Port lines; null if it is unreadable.
VXA_ADMIN_API PB_NEW(VxaAdminSshConfig) vxaAdminSshdConfig(void);
/// Writes the addresses into a marked section of the file, and comments out those outside it. The previous file is
/// kept as sshd_config.bak. A running sshd is not told.
VXA_ADMIN_API bool vxaAdminSetSshdConfig(VxaAdminSshConfig* config);
