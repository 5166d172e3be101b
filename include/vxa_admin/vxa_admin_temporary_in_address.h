/// An address that an interface has for as long as this handle lives.
///
/// A thread of its own adds it, and removes it soon after the handle is released; the runtime's shut-down waits for
/// that. An address that the interface has already is an error, and stays.
#pragma once

#include <cs/cs_status.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>
#include <vxa_admin/vxa_admin_temporary_in_address_options.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminTemporaryInAddress, vxaAdminTemporaryInAddress);

/// The anchor may be null.
VXA_ADMIN_API PB_NEW(VxaAdminTemporaryInAddress) vxaAdminTemporaryInAddressCreate(
    VxaAdminTemporaryInAddressOptions* opt, TrAnchor* anchor);
VXA_ADMIN_API void vxaAdminTemporaryInAddressTraceCompleteAnchor(VxaAdminTemporaryInAddress* tina, TrAnchor* anchor);

VXA_ADMIN_API PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptions(
    VxaAdminTemporaryInAddress* tina);
VXA_ADMIN_API PB_NEW(CsStatus) vxaAdminTemporaryInAddressCsStatus(VxaAdminTemporaryInAddress* tina);

/// All three are false at first. Then either the address is up, or there is an error and the end.
VXA_ADMIN_API bool vxaAdminTemporaryInAddressUp(VxaAdminTemporaryInAddress* tina);
VXA_ADMIN_API bool vxaAdminTemporaryInAddressError(VxaAdminTemporaryInAddress* tina);
VXA_ADMIN_API bool vxaAdminTemporaryInAddressEnd(VxaAdminTemporaryInAddress* tina);

/// Wakes once, at the next change of the three.
VXA_ADMIN_API void vxaAdminTemporaryInAddressUpdateAddSignalable(VxaAdminTemporaryInAddress* tina, PbSignalable* sigb);
VXA_ADMIN_API void vxaAdminTemporaryInAddressUpdateDelSignalable(VxaAdminTemporaryInAddress* tina, PbSignalable* sigb);
