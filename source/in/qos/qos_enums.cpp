#include <in/in_qos_enums.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name profileNames[] = {
    PB_NAME(IN_QOS_DEFAULTS_NONE),
    PB_NAME(IN_QOS_DEFAULTS_IPC),
    PB_NAME(IN_QOS_DEFAULTS_VOICE),
    PB_NAME(IN_QOS_DEFAULTS_SIGNALING),
};
constinit pb::EnumTable profiles{profileNames};

constexpr pb::Name pcpNames[] = {
    PB_NAME(IN_QOS_LAYER2_PCP_BEST_EFFORT),
    PB_NAME(IN_QOS_LAYER2_PCP_BACKGROUND),
    PB_NAME(IN_QOS_LAYER2_PCP_EXCELLENT_EFFORT),
    PB_NAME(IN_QOS_LAYER2_PCP_CRITICAL_APPLICATIONS),
    PB_NAME(IN_QOS_LAYER2_PCP_VIDEO),
    PB_NAME(IN_QOS_LAYER2_PCP_VOICE),
    PB_NAME(IN_QOS_LAYER2_PCP_INTERNETWORK_CONTROL),
    PB_NAME(IN_QOS_LAYER2_PCP_NETWORK_CONTROL),
};
constinit pb::EnumTable pcps{pcpNames};

constexpr pb::Name trafficTypeNames[] = {
    PB_NAME(IN_QOS_WINDOWS_TRAFFIC_TYPE_BEST_EFFORT),
    PB_NAME(IN_QOS_WINDOWS_TRAFFIC_TYPE_BACKGROUND),
    PB_NAME(IN_QOS_WINDOWS_TRAFFIC_TYPE_EXCELLENT_EFFORT),
    PB_NAME(IN_QOS_WINDOWS_TRAFFIC_TYPE_AUDIO_VIDEO),
    PB_NAME(IN_QOS_WINDOWS_TRAFFIC_TYPE_VOICE),
    PB_NAME(IN_QOS_WINDOWS_TRAFFIC_TYPE_CONTROL),
};
constinit pb::EnumTable trafficTypes{trafficTypeNames};

}  // namespace

PB_DEFINE_COMPONENT(in___QosDefaults, profiles);
PB_DEFINE_COMPONENT(in___QosLayer2Pcp, pcps);
PB_DEFINE_COMPONENT(in___QosWindowsTrafficType, trafficTypes);

PB_DEFINE_CHECKED_NAMES(
    inQosDefaultsFromString,
    inQosDefaultsToString,
    profiles,
    IN_QOS_DEFAULTS_OK,
    "IN_QOS_DEFAULTS_OK( dflt )");

PB_DEFINE_CHECKED_NAMES(
    inQosLayer2PcpFromString,
    inQosLayer2PcpToString,
    pcps,
    IN_QOS_LAYER2_PCP_OK,
    "IN_QOS_LAYER2_PCP_OK( pcp )");

PB_DEFINE_CHECKED_NAMES(
    inQosWindowsTrafficTypeFromString,
    inQosWindowsTrafficTypeToString,
    trafficTypes,
    IN_QOS_WINDOWS_TRAFFIC_TYPE_OK,
    "IN_QOS_WINDOWS_TRAFFIC_TYPE_OK( tt )");
