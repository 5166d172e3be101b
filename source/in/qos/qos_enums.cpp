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

int64_t inQosDefaultsFromString(PbString* text) {
    return profiles.parse(text);
}

PB_NEW(PbString) inQosDefaultsToString(int64_t dflt) {
    PB_ASSERT_AS(IN_QOS_DEFAULTS_OK(dflt), "IN_QOS_DEFAULTS_OK( dflt )");
    return profiles.generate(dflt);
}

int64_t inQosLayer2PcpFromString(PbString* text) {
    return pcps.parse(text);
}

PB_NEW(PbString) inQosLayer2PcpToString(int64_t pcp) {
    PB_ASSERT_AS(IN_QOS_LAYER2_PCP_OK(pcp), "IN_QOS_LAYER2_PCP_OK( pcp )");
    return pcps.generate(pcp);
}

int64_t inQosWindowsTrafficTypeFromString(PbString* text) {
    return trafficTypes.parse(text);
}

PB_NEW(PbString) inQosWindowsTrafficTypeToString(int64_t tt) {
    PB_ASSERT_AS(IN_QOS_WINDOWS_TRAFFIC_TYPE_OK(tt), "IN_QOS_WINDOWS_TRAFFIC_TYPE_OK( tt )");
    return trafficTypes.generate(tt);
}
