/// The enumerations of QoS options. Each `FromString` takes a name or a number, and gives -1 for any other text.
#pragma once

#include <in/in_module.h>

/// The profiles, which supply whatever is not set explicitly.
enum {
    IN_QOS_DEFAULTS_NONE = 0,
    IN_QOS_DEFAULTS_IPC = 1,
    IN_QOS_DEFAULTS_VOICE = 2,
    IN_QOS_DEFAULTS_SIGNALING = 3,
};
#define IN_QOS_DEFAULTS_OK(dflt) ((dflt) >= 0 && (dflt) <= IN_QOS_DEFAULTS_SIGNALING)

IN_API int64_t inQosDefaultsFromString(PbString* text);
IN_API PB_NEW(PbString) inQosDefaultsToString(int64_t dflt);

/// The priority code points of IEEE 802.1Q.
enum {
    IN_QOS_LAYER2_PCP_BEST_EFFORT = 0,
    IN_QOS_LAYER2_PCP_BACKGROUND = 1,
    IN_QOS_LAYER2_PCP_EXCELLENT_EFFORT = 2,
    IN_QOS_LAYER2_PCP_CRITICAL_APPLICATIONS = 3,
    IN_QOS_LAYER2_PCP_VIDEO = 4,
    IN_QOS_LAYER2_PCP_VOICE = 5,
    IN_QOS_LAYER2_PCP_INTERNETWORK_CONTROL = 6,
    IN_QOS_LAYER2_PCP_NETWORK_CONTROL = 7,
};
#define IN_QOS_LAYER2_PCP_OK(pcp) ((pcp) >= 0 && (pcp) <= IN_QOS_LAYER2_PCP_NETWORK_CONTROL)

IN_API int64_t inQosLayer2PcpFromString(PbString* text);
IN_API PB_NEW(PbString) inQosLayer2PcpToString(int64_t pcp);

enum {
    IN_QOS_WINDOWS_TRAFFIC_TYPE_BEST_EFFORT = 0,
    IN_QOS_WINDOWS_TRAFFIC_TYPE_BACKGROUND = 1,
    IN_QOS_WINDOWS_TRAFFIC_TYPE_EXCELLENT_EFFORT = 2,
    IN_QOS_WINDOWS_TRAFFIC_TYPE_AUDIO_VIDEO = 3,
    IN_QOS_WINDOWS_TRAFFIC_TYPE_VOICE = 4,
    IN_QOS_WINDOWS_TRAFFIC_TYPE_CONTROL = 5,
};
#define IN_QOS_WINDOWS_TRAFFIC_TYPE_OK(tt) ((tt) >= 0 && (tt) <= IN_QOS_WINDOWS_TRAFFIC_TYPE_CONTROL)

IN_API int64_t inQosWindowsTrafficTypeFromString(PbString* text);
IN_API PB_NEW(PbString) inQosWindowsTrafficTypeToString(int64_t tt);
