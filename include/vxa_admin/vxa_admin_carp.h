/// An instance of the Common Address Redundancy Protocol. It is inert: it has a trace stream, and sends nothing.
#pragma once

#include <tr/tr.h>
#include <vxa_admin/vxa_admin_module.h>

enum {
    VXA_ADMIN_CARP_STATE_NULL,
    VXA_ADMIN_CARP_STATE_SENSING,
    VXA_ADMIN_CARP_STATE_MASTER,
    VXA_ADMIN_CARP_STATE_ERROR,
    VXA_ADMIN_CARP_STATE_CONFIGURATION_ERROR,
};
#define VXA_ADMIN_CARP_STATE_OK(cs) ((uint64_t)(cs) <= VXA_ADMIN_CARP_STATE_CONFIGURATION_ERROR)

/// -1 if the text names no state.
VXA_ADMIN_API int64_t vxaAdminCarpStateFromString(PbString* pbs);
VXA_ADMIN_API PB_NEW(PbString) vxaAdminCarpStateToString(int64_t cs);

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminCarp, vxaAdminCarp);

/// The options are not used. Both arguments may be null.
VXA_ADMIN_API PB_NEW(VxaAdminCarp) vxaAdminCarpCreate(PbObj* options, TrAnchor* anchor);
VXA_ADMIN_API void vxaAdminCarpTraceCompleteAnchor(VxaAdminCarp* carp, TrAnchor* anchor);
