#include <vxa_admin/vxa_admin_carp.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/object.hpp>
#include <tr/cxx/stream.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name stateNames[] = {
    PB_NAME(VXA_ADMIN_CARP_STATE_NULL),
    PB_NAME(VXA_ADMIN_CARP_STATE_SENSING),
    PB_NAME(VXA_ADMIN_CARP_STATE_MASTER),
    PB_NAME(VXA_ADMIN_CARP_STATE_ERROR),
    PB_NAME(VXA_ADMIN_CARP_STATE_CONFIGURATION_ERROR),
};
constinit pb::EnumTable stateTable{stateNames};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___CarpState, stateTable);

PB_DEFINE_CHECKED_NAMES(
    vxaAdminCarpStateFromString,
    vxaAdminCarpStateToString,
    stateTable,
    VXA_ADMIN_CARP_STATE_OK,
    "VXA_ADMIN_CARP_STATE_OK( cs )");

struct VxaAdminCarp : pb::Object<VxaAdminCarp> {
    tr::Stream trace;
};
PB_DEFINE_CLASS(VxaAdminCarp, vxaAdminCarp, VXA_ADMIN_CARP);

PB_NEW(VxaAdminCarp) vxaAdminCarpCreate(PbObj*, TrAnchor* anchor) {
    return pb::make<VxaAdminCarp>(tr::Stream("VXA_ADMIN_CARP", anchor));
}

void vxaAdminCarpTraceCompleteAnchor(VxaAdminCarp* carp, TrAnchor* anchor) {
    PB_ASSERT(carp);
    carp->trace.complete(anchor);
}
