#include <in/in_tcp_channel_peer.h>

#include "base/peer.hpp"
#include "tcp/tcp_unix.hpp"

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

bool inTcpChannelPeerEnd(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.end.asserted(peer->backend);
}

void inTcpChannelPeerEndAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.end.add(peer->backend, signalable);
}

void inTcpChannelPeerEndDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.end.del(peer->backend, signalable);
}

bool inTcpChannelPeerError(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.error.asserted(peer->backend);
}

void inTcpChannelPeerErrorAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.add(peer->backend, signalable);
}

void inTcpChannelPeerErrorDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.error.del(peer->backend, signalable);
}

bool inTcpChannelPeerMapped(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.mapped.asserted(peer->backend);
}

void inTcpChannelPeerMappedAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.mapped.add(peer->backend, signalable);
}

void inTcpChannelPeerMappedDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.mapped.del(peer->backend, signalable);
}

bool inTcpChannelPeerActive(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return peer->functions.active.asserted(peer->backend);
}

void inTcpChannelPeerActiveAddSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.active.add(peer->backend, signalable);
}

void inTcpChannelPeerActiveDelSignalable(InTcpChannelPeer* peer, PbSignalable* signalable) {
    PB_ASSERT(peer);
    peer->functions.active.del(peer->backend, signalable);
}

void inTcpChannelPeerSendAddAlertable(InTcpChannelPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.send.add(peer->backend, alertable);
}

void inTcpChannelPeerSendDelAlertable(InTcpChannelPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.send.del(peer->backend, alertable);
}

void inTcpChannelPeerReceiveAddAlertable(InTcpChannelPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.receive.add(peer->backend, alertable);
}

void inTcpChannelPeerReceiveDelAlertable(InTcpChannelPeer* peer, PbAlertable* alertable) {
    PB_ASSERT(peer);
    peer->functions.receive.del(peer->backend, alertable);
}

int64_t in___TcpChannelPeerBytesReceived(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return in::unixChannelBytesReceived(peer->backend);
}

int64_t in___TcpChannelPeerRoundTrip(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return in::unixChannelRoundTrip(peer->backend);
}

int64_t in___TcpChannelPeerRemoteScopeId(InTcpChannelPeer* peer) {
    PB_ASSERT(peer);
    return in::unixChannelRemoteScopeId(peer->backend);
}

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
