#include <in/in_tcp_channel_peer.h>

#include "base/peer.hpp"

namespace in {

struct TcpChannelFunctions {
    InPeerHaltFunc halt;
    InPeerTraceCompleteAnchorFunc traceCompleteAnchor;
    InTcpPeerConfigurationFunc configuration;
    SignalFunctions end;
    SignalFunctions error;
    SignalFunctions mapped;
    InTcpPeerMappedLocalAddressFunc mappedLocalAddress;
    SignalFunctions active;
    InTcpPeerSendBytesFunc sendBytes;
    AlertFunctions send;
    InTcpPeerReceiveBytesFunc receiveBytes;
    AlertFunctions receive;
    InTcpPeerTerminateFunc terminate;
};

}  // namespace in

struct InTcpChannelPeer : in::Peer<InTcpChannelPeer, in::TcpChannelFunctions> {
    using Peer::Peer;
};
PB_DEFINE_CLASS(InTcpChannelPeer, inTcpChannelPeer, IN_TCP_CHANNEL_PEER);

// clang-format off
IN_DEFINE_PEER_SIGNAL(InTcpChannelPeer, inTcpChannelPeerEnd, inTcpChannelPeerEndAddSignalable, inTcpChannelPeerEndDelSignalable, end);
IN_DEFINE_PEER_SIGNAL(InTcpChannelPeer, inTcpChannelPeerError, inTcpChannelPeerErrorAddSignalable, inTcpChannelPeerErrorDelSignalable, error);
IN_DEFINE_PEER_SIGNAL(InTcpChannelPeer, inTcpChannelPeerMapped, inTcpChannelPeerMappedAddSignalable, inTcpChannelPeerMappedDelSignalable, mapped);
IN_DEFINE_PEER_SIGNAL(InTcpChannelPeer, inTcpChannelPeerActive, inTcpChannelPeerActiveAddSignalable, inTcpChannelPeerActiveDelSignalable, active);
IN_DEFINE_PEER_ALERT(InTcpChannelPeer, inTcpChannelPeerSendAddAlertable, inTcpChannelPeerSendDelAlertable, send);
IN_DEFINE_PEER_ALERT(InTcpChannelPeer, inTcpChannelPeerReceiveAddAlertable, inTcpChannelPeerReceiveDelAlertable, receive);
// clang-format on

PB_NEW(InTcpChannelPeer) inTcpChannelPeerCreate(
    PbObj* backend, InPeerHaltFunc haltFunc, InPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InTcpPeerConfigurationFunc configurationFunc, InPeerStateFunc endFunc, InPeerSignalableFunc endAddSignalableFunc,
    InPeerSignalableFunc endDelSignalableFunc, InPeerStateFunc errorFunc, InPeerSignalableFunc errorAddSignalableFunc,
    InPeerSignalableFunc errorDelSignalableFunc, InPeerStateFunc mappedFunc,
    InPeerSignalableFunc mappedAddSignalableFunc, InPeerSignalableFunc mappedDelSignalableFunc,
    InTcpPeerMappedLocalAddressFunc mappedLocalAddressFunc, InPeerStateFunc activeFunc,
    InPeerSignalableFunc activeAddSignalableFunc, InPeerSignalableFunc activeDelSignalableFunc,
    InTcpPeerSendBytesFunc sendBytesFunc, InPeerAlertableFunc sendAddAlertableFunc,
    InPeerAlertableFunc sendDelAlertableFunc, InTcpPeerReceiveBytesFunc receiveBytesFunc,
    InPeerAlertableFunc receiveAddAlertableFunc, InPeerAlertableFunc receiveDelAlertableFunc,
    InTcpPeerTerminateFunc terminateFunc) {
    const InTcpChannelPeer::Functions functions = {
        .halt = IN_PEER_FUNC(halt),
        .traceCompleteAnchor = IN_PEER_FUNC(traceCompleteAnchor),
        .configuration = IN_PEER_FUNC(configuration),
        .end = IN_PEER_SIGNAL(end),
        .error = IN_PEER_SIGNAL(error),
        .mapped = IN_PEER_SIGNAL(mapped),
        .mappedLocalAddress = IN_PEER_FUNC(mappedLocalAddress),
        .active = IN_PEER_SIGNAL(active),
        .sendBytes = IN_PEER_FUNC(sendBytes),
        .send = IN_PEER_ALERT(send),
        .receiveBytes = IN_PEER_FUNC(receiveBytes),
        .receive = IN_PEER_ALERT(receive),
        .terminate = IN_PEER_FUNC(terminate),
    };
    return pb::make<InTcpChannelPeer>(backend, functions);
}

void inTcpChannelPeerTraceCompleteAnchor(InTcpChannelPeer* peer, TrAnchor* anchor) {
    PB_ASSERT(peer);
    peer->functions.traceCompleteAnchor(peer->backend, anchor);
}

void inTcpChannelPeerConfiguration(InTcpChannelPeer* peer, InStack** stack, InTcpAddress** localAddress,
                                   InTcpAddress** remoteAddress, int64_t* flags) {
    PB_ASSERT(peer);
    peer->functions.configuration(peer->backend, stack, localAddress, remoteAddress, flags);
}

PB_NEW(InTcpAddress) inTcpChannelPeerMappedLocalAddress(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.mappedLocalAddress(peer->backend);
}

int64_t inTcpChannelPeerSendBytes(InTcpChannelPeer* peer, const uint8_t* bytes, int64_t byteCount) {
    PB_ASSERT(peer);
    return peer->functions.sendBytes(peer->backend, bytes, byteCount);
}

int64_t inTcpChannelPeerReceiveBytes(InTcpChannelPeer* peer, uint8_t* bytes, int64_t maxByteCount) {
    PB_ASSERT(peer);
    return peer->functions.receiveBytes(peer->backend, bytes, maxByteCount);
}

void inTcpChannelPeerTerminate(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    peer->functions.terminate(peer->backend);
}
