#include <in/in_udp_channel_peer.h>

#include "base/peer.hpp"

namespace in {

struct UdpChannelFunctions {
    InPeerHaltFunc halt;
    InPeerTraceCompleteAnchorFunc traceCompleteAnchor;
    InUdpPeerConfigurationFunc configuration;
    SignalFunctions error;
    SignalFunctions mapped;
    InUdpPeerMappedLocalAddressFunc mappedLocalAddress;
    InUdpPeerSendBytesFunc sendBytes;
    InUdpPeerReceiveBytesFunc receiveBytes;
    AlertFunctions receive;
};

}  // namespace in

struct InUdpChannelPeer : in::Peer<InUdpChannelPeer, in::UdpChannelFunctions> {
    using Peer::Peer;
};
PB_DEFINE_CLASS(InUdpChannelPeer, inUdpChannelPeer, IN_UDP_CHANNEL_PEER);

bool inUdpChannelPeerError(InUdpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.error.asserted(peer->backend);
}

void inUdpChannelPeerErrorAddSignalable(InUdpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.add(peer->backend, signalable);
}

void inUdpChannelPeerErrorDelSignalable(InUdpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.del(peer->backend, signalable);
}

bool inUdpChannelPeerMapped(InUdpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.mapped.asserted(peer->backend);
}

void inUdpChannelPeerMappedAddSignalable(InUdpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.mapped.add(peer->backend, signalable);
}

void inUdpChannelPeerMappedDelSignalable(InUdpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.mapped.del(peer->backend, signalable);
}

void inUdpChannelPeerReceiveAddAlertable(InUdpChannelPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.receive.add(peer->backend, alertable);
}

void inUdpChannelPeerReceiveDelAlertable(InUdpChannelPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.receive.del(peer->backend, alertable);
}

PB_NEW(InUdpChannelPeer) inUdpChannelPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InUdpPeerConfigurationFunc configurationFunc, InPeerStateFunc errorFunc,
    InPeerSignalableFunc errorAddSignalableFunc, InPeerSignalableFunc errorDelSignalableFunc,
    InPeerStateFunc mappedFunc, InPeerSignalableFunc mappedAddSignalableFunc,
    InPeerSignalableFunc mappedDelSignalableFunc, InUdpPeerMappedLocalAddressFunc mappedLocalAddressFunc,
    InUdpPeerSendBytesFunc sendBytesFunc, InUdpPeerReceiveBytesFunc receiveBytesFunc,
    InPeerAlertableFunc receiveAddAlertableFunc, InPeerAlertableFunc receiveDelAlertableFunc) {
    const InUdpChannelPeer::Functions functions = {
        .halt = IN_PEER_FUNC(halt),
        .traceCompleteAnchor = IN_PEER_FUNC(traceCompleteAnchor),
        .configuration = IN_PEER_FUNC(configuration),
        .error = IN_PEER_SIGNAL(error),
        .mapped = IN_PEER_SIGNAL(mapped),
        .mappedLocalAddress = IN_PEER_FUNC(mappedLocalAddress),
        .sendBytes = IN_PEER_FUNC(sendBytes),
        .receiveBytes = IN_PEER_FUNC(receiveBytes),
        .receive = IN_PEER_ALERT(receive),
    };
    return pb::make<InUdpChannelPeer>(backend, functions);
}

void inUdpChannelPeerTraceCompleteAnchor(InUdpChannelPeer* peer, TrAnchor* anchor) {
    PB_ASSERT(peer);
    peer->functions.traceCompleteAnchor(peer->backend, anchor);
}

void inUdpChannelPeerConfiguration(InUdpChannelPeer* peer, InStack** stack, InUdpAddress** localAddress,
                                   int64_t* flags) {
    PB_ASSERT(peer);
    peer->functions.configuration(peer->backend, stack, localAddress, flags);
}

PB_NEW(InUdpAddress) inUdpChannelPeerMappedLocalAddress(InUdpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.mappedLocalAddress(peer->backend);
}

void inUdpChannelPeerSendBytes(InUdpChannelPeer* peer, InUdpAddress* remoteAddress, const uint8_t* bytes,
                               int64_t byteCount) {
    PB_ASSERT(peer);
    peer->functions.sendBytes(peer->backend, remoteAddress, bytes, byteCount);
}

bool inUdpChannelPeerReceiveBytes(InUdpChannelPeer* peer, InUdpAddress** remoteAddress, uint8_t* bytes,
                                  int64_t maxByteCount, int64_t* bytesReceived) {
    PB_ASSERT(peer);
    return peer->functions.receiveBytes(peer->backend, remoteAddress, bytes, maxByteCount, bytesReceived);
}
