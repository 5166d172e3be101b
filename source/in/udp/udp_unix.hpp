/// The peers of UDP over Linux sockets. Each is null if it cannot be set up; its trace says why.
/// The QoS stack and the anchor may be null.
#pragma once

#include <in/in_qos_stack.h>
#include <in/in_udp_channel_peer.h>
#include <in/in_udp_mcast_peer.h>

namespace in {

Ref<InUdpChannelPeer> tryCreateUnixUdpChannel(InStack* stack, InQosStack* qosStack, int64_t optionalLocalPort,
                                              int64_t flags, TrAnchor* anchor);
Ref<InUdpMcastPeer> tryCreateUnixMcast(InStack* stack, InUdpAddress* group, int64_t flags, TrAnchor* anchor);

}  // namespace in
