/// What an administration back end offers, as the IPC function "vxaAdminCapabilities" tells its clients. This is
/// information only: no function consults it.
#pragma once

#include <vxa_admin/vxa_admin_module.h>

enum {
    VXA_ADMIN_CAPABILITY_REBOOT = 0x1,
    VXA_ADMIN_CAPABILITY_SHUTDOWN = 0x2,
    VXA_ADMIN_CAPABILITY_SYSTEM_UPDATE = 0x4,
    VXA_ADMIN_CAPABILITY_VORNIX_UPDATE = 0x8,
    VXA_ADMIN_CAPABILITY_REPO_CONFIGURED = 0x10,
    VXA_ADMIN_CAPABILITY_VERSION_RETRIEVAL = 0x20,
    VXA_ADMIN_CAPABILITY_SET_TIMEZONE = 0x40,
    VXA_ADMIN_CAPABILITY_SET_HOSTNAME = 0x80,
    VXA_ADMIN_CAPABILITY_SET_DOMAIN = 0x100,
    VXA_ADMIN_CAPABILITY_CONFIGURE_ADMIN_USER = 0x200,  ///< If the account "vxadmin" existed at start-up.
    VXA_ADMIN_CAPABILITY_CONFIGURE_SSHD = 0x400,        ///< If the service "sshd" was known at start-up.
    VXA_ADMIN_CAPABILITY_CONFIGURE_NETWORK = 0x800,
    VXA_ADMIN_CAPABILITY_RESTART_SERVICES = 0x1000,
    VXA_ADMIN_CAPABILITY_PACKAGE_INSTALL = 0x2000,
    VXA_ADMIN_CAPABILITY_REPOSITORY_INSTALL = 0x4000,
    VXA_ADMIN_CAPABILITY_REPOSITORY_CONFIGURE_PROXY = 0x8000,
};

VXA_ADMIN_API int64_t vxaAdminCapabilitiesNormalize(int64_t capabilities);
VXA_ADMIN_API int64_t vxaAdminCapabilitiesFromString(PbString* text);
VXA_ADMIN_API PB_NEW(PbString) vxaAdminCapabilitiesToString(int64_t capabilities);
