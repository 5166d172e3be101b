/// The host name in /etc/hostname, and the domain that /etc/hosts gives it in a line such as
///
///     10.0.0.5  box.lab.example  box
///
/// Only the files change; the running system learns of it at its next boot. The setters trim their value, and refuse
/// one that holds anything but visible ASCII characters, or a "#". `rebootRequired` may be null, and receives whether
/// anything was changed.
#pragma once

#include <vxa_admin/vxa_admin_module.h>

/// Null if the file is unreadable, empty or not ASCII.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminHostname(void);
/// Also renames the host in every line of /etc/hosts that gives it a domain. True once /etc/hostname is written.
VXA_ADMIN_API bool vxaAdminSetHostname(PbString* newHostname, bool* rebootRequired);

/// From the first line that gives the host a domain; null if none does.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminDomain(void);
/// Rewrites that line, which loses its other aliases. False if there is none.
VXA_ADMIN_API bool vxaAdminSetDomain(PbString* newDomain, bool* rebootRequired);
