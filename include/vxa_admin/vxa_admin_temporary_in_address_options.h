/// An address with a prefix length, and the interface that is to have it. A copy-on-write value, ordered by interface
/// and then by address; the prefix length takes no part.
#pragma once

#include <in/in_address.h>
#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminTemporaryInAddressOptions, vxaAdminTemporaryInAddressOptions);

/// Whether the prefix length is from 0 to 32 for an IPv4 address, or to 64 for an IPv6 address. Creating and setting
/// require it.
VXA_ADMIN_API bool vxaAdmin___TemporaryInAddressMatchingBitsOk(InAddress* ina, int64_t addressMatchingBits);

VXA_ADMIN_API PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptionsCreate(
    PbString* iface, InAddress* ina, int64_t addressMatchingBits);
VXA_ADMIN_API PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptionsCreateFrom(
    VxaAdminTemporaryInAddressOptions* source);

/// The keys are "interface", "address" and "addressMatchingBits".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminTemporaryInAddressOptionsStore(VxaAdminTemporaryInAddressOptions* options);
/// Null unless all three are there and valid.
VXA_ADMIN_API PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptionsTryRestore(PbStore* store);

/// The kernel's name, such as "eth0".
VXA_ADMIN_API PB_NEW(PbString) vxaAdminTemporaryInAddressOptionsInterface(VxaAdminTemporaryInAddressOptions* options);
VXA_ADMIN_API void vxaAdminTemporaryInAddressOptionsSetInterface(VxaAdminTemporaryInAddressOptions** options,
                                                                 PbString* iface);

/// Setting the address leaves the prefix length as it is, even if it is then too long.
VXA_ADMIN_API PB_NEW(InAddress) vxaAdminTemporaryInAddressOptionsAddress(VxaAdminTemporaryInAddressOptions* options);
VXA_ADMIN_API void vxaAdminTemporaryInAddressOptionsSetAddress(VxaAdminTemporaryInAddressOptions** options,
                                                               InAddress* ina);

VXA_ADMIN_API int64_t vxaAdminTemporaryInAddressOptionsMatchingBits(VxaAdminTemporaryInAddressOptions* options);
VXA_ADMIN_API void vxaAdminTemporaryInAddressOptionsSetMatchingBits(VxaAdminTemporaryInAddressOptions** options,
                                                                    int64_t addressMatchingBits);
