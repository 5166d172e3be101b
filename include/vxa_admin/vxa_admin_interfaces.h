/// The proof that a network interfaces file in Debian's format is well-formed. It holds nothing of the file.
#pragma once

#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminInterfaces, vxaAdminInterfaces);

/// Checks the file, by default /etc/network/interfaces, and those that it sources. Null if one of them is unreadable
/// or has an option outside a stanza, or if they source each other in a circle.
VXA_ADMIN_API PB_NEW(VxaAdminInterfaces) vxaAdminInterfacesTryCreate(PbString* optionalPath);
