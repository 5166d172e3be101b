/// The peers of TCP over Linux sockets. Each is null if it cannot be set up; its trace says why.
/// The QoS stack and the anchor may be null.
#pragma once

#include <in/in_qos_stack.h>
#include <in/in_tcp_channel_listener_peer.h>
#include <pb/cxx/scope.hpp>

namespace in {

Ref<InTcpChannelPeer> tryConnectUnixChannel(InStack* stack, InQosStack* qosStack, int64_t optionalLocalPort,
                                            InTcpAddress* remoteAddress, int64_t flags, TrAnchor* anchor);
/// For an accepted connection.
Ref<InTcpChannelPeer> tryAdoptUnixChannel(InStack* stack, InQosStack* qosStack, pb::Descriptor accepted, int64_t flags,
                                          TrAnchor* anchor);

/// What in___TcpChannelPeerBytesReceived() tells of a backend, which may be of another kind.
int64_t unixChannelBytesReceived(PbObj* backend);
/// What in___TcpChannelPeerRoundTrip() tells of a backend.
int64_t unixChannelRoundTrip(PbObj* backend);
/// What in___TcpChannelPeerRemoteScopeId() tells of a backend.
int64_t unixChannelRemoteScopeId(PbObj* backend);

Ref<InTcpChannelListenerPeer> tryCreateUnixListener(InStack* stack, InQosStack* qosStack, int64_t optionalLocalPort,
                                                    int64_t flags, TrAnchor* anchor);
Ref<InTcpChannelProposalPeer> tryCreateUnixProposal(InStack* stack, InQosStack* qosStack, pb::Descriptor socket,
                                                    int64_t flags, TrAnchor* anchor);

}  // namespace in
