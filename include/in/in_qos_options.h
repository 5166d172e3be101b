/// How the packets of a socket are marked; a copy-on-write value. An item at its default follows the profile:
///
///     profile          TOS    PCP               traffic type
///     NONE             0x00   best effort       best effort
///     IPC, SIGNALING   0xA0   excellent effort  excellent effort
///     VOICE            0xB8   voice             voice
#pragma once

#include <in/in_qos_enums.h>

PB_DECLARE_CLASS(IN_API, InQosOptions, inQosOptions);

IN_API PB_NEW(InQosOptions) inQosOptionsCreate(void);
IN_API PB_NEW(InQosOptions) inQosOptionsCreateFrom(InQosOptions* source);

/// Each key is its field's name in lower camel case. Items at their default are written only with `full`.
IN_API PB_NEW(PbStore) inQosOptionsStore(InQosOptions* options, bool full);
/// Passes over what is missing or invalid.
IN_API PB_NEW(InQosOptions) inQosOptionsRestore(PbStore* store);

/// The profile; IN_QOS_DEFAULTS_NONE at first. It is always stored.
IN_API int64_t inQosOptionsDefaults(InQosOptions* options);
IN_API void inQosOptionsSetDefaults(InQosOptions** options, int64_t dflt);

/// The type-of-service byte as the IPv4 header carries it: DSCP and ECN bits. IPv6 packets carry it as their traffic
/// class.
IN_API uint8_t inQosOptionsLayer3Tos(InQosOptions* options);
IN_API bool inQosOptionsLayer3TosDefault(InQosOptions* options);
IN_API void inQosOptionsSetLayer3Tos(InQosOptions** options, uint8_t tos);
IN_API void inQosOptionsSetLayer3TosDefault(InQosOptions** options);

IN_API int64_t inQosOptionsLayer2Pcp(InQosOptions* options);
IN_API bool inQosOptionsLayer2PcpDefault(InQosOptions* options);
IN_API void inQosOptionsSetLayer2Pcp(InQosOptions** options, int64_t pcp);
IN_API void inQosOptionsSetLayer2PcpDefault(InQosOptions** options);

/// Stored, but without effect on Linux.
IN_API int64_t inQosOptionsWindowsTrafficType(InQosOptions* options);
IN_API bool inQosOptionsWindowsTrafficTypeDefault(InQosOptions* options);
IN_API void inQosOptionsSetWindowsTrafficType(InQosOptions** options, int64_t tt);
IN_API void inQosOptionsSetWindowsTrafficTypeDefault(InQosOptions** options);
