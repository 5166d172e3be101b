#include <vxa_admin/vxa_admin_network_device_state.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name stateNames[] = {
    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_UNKNOWN),     PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_UNMANAGED),
    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_UNAVAILABLE), PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_DISCONNECTED),
    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_PREPARE),     PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_CONFIG),
    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_NEED_AUTH),   PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_IP_CONFIG),
    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_IP_CHECK),    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_SECONDARIES),
    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_ACTIVATED),   PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_DEACTIVATING),
    PB_NAME(VXA_ADMIN_NETWORK_DEVICE_STATE_FAILED),
};
constinit pb::EnumTable stateTable{stateNames};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___NetworkDeviceState, stateTable);

int64_t vxaAdminNetworkDeviceStateFromString(PbString* pbs) {
    PB_ASSERT(pbs);
    return stateTable.parse(pbs);
}

PB_NEW(PbString) vxaAdminNetworkDeviceStateToString(int64_t ds) {
    PB_ASSERT_AS(VXA_ADMIN_NETWORK_DEVICE_STATE_OK(ds), "VXA_ADMIN_NETWORK_DEVICE_STATE_OK( ds )");
    return stateTable.generate(ds);
}

int64_t vxaAdminNetworkDeviceStateFromNMDeviceState(int64_t) {
    return -1;
}
