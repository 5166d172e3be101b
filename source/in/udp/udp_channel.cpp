#include <in/in_udp_channel.h>

#include <pb/pb_buffer.h>
#include <pb/pb_int.h>

#include "base/rtp_rtcp.hpp"
#include "udp/udp_trace.hpp"
#include "udp/udp_transport.hpp"
#include "udp/udp_unix.hpp"

struct InUdpChannel
    : in::UdpTransport<InUdpChannel, InUdpChannelPeer, inUdpChannelPeerError, inUdpChannelPeerReceiveBytes> {
    static constexpr const char* receivedText = "[inUdpChannelReceiveBytes()] bytesReceived: %i, remoteAddress: %o";
    static constexpr const char* filteredText = "[inUdpChannelReceiveBytes()] inFilterCheckUdpAddress(): false";

    using UdpTransport::UdpTransport;
    ~InUdpChannel();
};
PB_DEFINE_CLASS(InUdpChannel, inUdpChannel, IN_UDP_CHANNEL);

void inUdpChannelTraceCompleteAnchor(InUdpChannel* self, TrAnchor* anchor) {
    PB_ASSERT(self);
    self->trace.complete(anchor);
}

IN_DEFINE_GETTER(InUdpChannel, inUdpChannelStack, PB_NEW(InStack), stack);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelQosStack, PB_NEW(InQosStack), qosStack);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelHasQosStack, bool, qosStack);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelMapStack, PB_NEW(InMapStack), mapStack);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelHasMapStack, bool, mapStack);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelFilter, PB_NEW(InFilter), filter);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelHasFilter, bool, filter);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelPeer, PB_NEW(InUdpChannelPeer), peer);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelLocalAddress, PB_NEW(InUdpAddress), localAddress);
IN_DEFINE_GETTER(InUdpChannel, inUdpChannelFlags, int64_t, flags);
bool inUdpChannelError(InUdpChannel* self) {
    PB_ASSERT(self);
    return inUdpChannelPeerError(self->peer);
}

void inUdpChannelErrorAddSignalable(InUdpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inUdpChannelPeerErrorAddSignalable(self->peer, signalable);
}

void inUdpChannelErrorDelSignalable(InUdpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inUdpChannelPeerErrorDelSignalable(self->peer, signalable);
}

bool inUdpChannelMapped(InUdpChannel* self) {
    PB_ASSERT(self);
    return inUdpChannelPeerMapped(self->peer);
}

void inUdpChannelMappedAddSignalable(InUdpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inUdpChannelPeerMappedAddSignalable(self->peer, signalable);
}

void inUdpChannelMappedDelSignalable(InUdpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inUdpChannelPeerMappedDelSignalable(self->peer, signalable);
}

void inUdpChannelReceiveAddAlertable(InUdpChannel* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inUdpChannelPeerReceiveAddAlertable(self->peer, alertable);
}

void inUdpChannelReceiveDelAlertable(InUdpChannel* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inUdpChannelPeerReceiveDelAlertable(self->peer, alertable);
}

namespace {

in::Endpoint endpointOf(InUdpChannelPeer* peer) {
    Ref<InUdpAddress> local;
    inUdpChannelPeerConfiguration(peer, nullptr, local.slot(), nullptr);
    return {inUdpAddressAddress(local), inUdpAddressPort(local)};
}

constexpr in::RtpRtcpFactory<InUdpChannel, InUdpChannelPeer> pairFactory = {
    .texts = {.pairStream = "inUdpChannelTryCreateRtpRtcp()",
              .peersFailed = "[inUdpChannelTryCreateRtpRtcp()] in___UdpChannelUnixTryCreateRtpRtcp(): false",
              .createFailed = "[inUdpChannelTryCreateRtpRtcp()] in___UdpChannelTryCreate(): false",
              .peerPairStream = "in___UdpChannelUnixTryCreateRtpRtcp()",
              .stackDown = "[in___UdpChannelUnixTryCreateRtpRtcp()] inStackConfiguration(), up: %b, localAddress: %o",
              .createPeerFailed = "[in___UdpChannelUnixTryCreateRtpRtcp()] in___UdpChannelUnixTryCreate(): null",
              .addressMoved = "[in___UdpChannelUnixTryCreateRtpRtcp()] ina != stackAddress",
              .portsExhausted = "[in___UdpChannelUnixTryCreateRtpRtcp()] Failed to set up consecutive RTP/RTCP ports.",
              .rtp = "inUdpChannelRtp",
              .rtcp = "inUdpChannelRtcp"},
    .portRange = &in::StackSnapshot::udpPortRange,
    .tryCreatePeer = in::tryCreateUnixUdpChannel,
    .peerEndpoint = endpointOf,
    .peerTraceCompleteAnchor = inUdpChannelPeerTraceCompleteAnchor,
    .tryCreate = in___UdpChannelTryCreate,
};

void checkRange(PbBuffer* buffer, int64_t byteOffset, int64_t byteCount) {
    PB_ASSERT(buffer);
    PB_ASSERT(byteOffset >= 0);
    PB_ASSERT(byteCount > 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(byteOffset, byteCount), "PB_INT_ADD_OK( byteOffset, byteCount )");
    PB_ASSERT_AS(pbBufferLength(buffer) >= byteOffset + byteCount,
                 "pbBufferLength( buffer ) >= byteOffset + byteCount");
}

void sendWhole(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer) {
    inUdpChannelSendBytes(channel, remoteAddress, pbBufferBacking(buffer), pbBufferLength(buffer));
}

}  // namespace

InUdpChannel::~InUdpChannel() {
    if (!peer) {
        return;
    }
    const bool error = inUdpChannelPeerError(peer);
    if (error) {
        trStreamSetNotable(trace);
    }
    trace.text("[in___UdpChannelFreeFunc()] error: %b, mapped: %b", error, inUdpChannelPeerMapped(peer));
}

PB_NEW(InUdpChannel) inUdpChannelTryCreate(InStack* stack, InQosStack* qosStack, InMapStack* mapStack, InFilter* filter,
                                           int64_t optionalLocalPort, int64_t flags, TrAnchor* anchor) {
    return in___UdpChannelTryCreate(stack, qosStack, mapStack, filter, optionalLocalPort, flags, nullptr, anchor);
}

bool inUdpChannelTryCreateRtpRtcp(InUdpChannel** rtp, InUdpChannel** rtcp, InStack* stack, InQosStack* qosStack,
                                  InMapStack* mapStack, InFilter* filter, int64_t flags, TrAnchor* anchor) {
    PB_ASSERT(stack);
    return pairFactory.tryCreatePair(rtp, rtcp, {stack, qosStack, mapStack, filter}, inUdpFlagsNormalize(flags),
                                     anchor);
}

PB_NEW(InUdpChannel) in___UdpChannelTryCreate(InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                              InFilter* filter, int64_t optionalLocalPort, int64_t flags,
                                              InUdpChannelPeer* optionalPeer, TrAnchor* anchor) {
    PB_ASSERT_AS(optionalLocalPort == IN_UDP_PORT_INVALID || IN_UDP_PORT_OK(optionalLocalPort),
                 "optionalLocalPort == IN_UDP_PORT_INVALID || IN_UDP_PORT_OK( optionalLocalPort )");
    PB_ASSERT(!optionalPeer || optionalLocalPort == IN_UDP_PORT_INVALID);
    PB_ASSERT(!optionalPeer || flags == IN_UDP_FLAGS_NONE);
    Ref channel = pb::make<InUdpChannel>("IN_UDP_CHANNEL", in::Stacks{stack, qosStack, mapStack, filter}, anchor);
    const tr::Stream& trace = channel->trace;

    if (optionalPeer) {
        channel->peer = optionalPeer;
        inUdpChannelPeerTraceCompleteAnchor(optionalPeer, trace.anchor(TR_ANCHOR_BACKEND));
    } else {
        trace.text("[in___UdpChannelTryCreate()] optionalLocalPort: %i", optionalLocalPort);
        channel->peer = in::tryCreateUnixUdpChannel(stack, qosStack, optionalLocalPort, inUdpFlagsNormalize(flags),
                                                    trace.anchor(TR_ANCHOR_BACKEND));
        if (!channel->peer) {
            trace.failure("[in___UdpChannelTryCreate()] in___UdpChannelUnixTryCreate(): null");
            return nullptr;
        }
    }
    if (!channel->tryMap(inMapStackPeerTryWrapUdpChannelPeer,
                         {"[in___UdpChannelTryCreate()] inMapStackPeer(): null",
                          "[in___UdpChannelTryCreate()] inMapStackPeerTryWrapUdpChannelPeer(): null"})) {
        return nullptr;
    }

    inUdpChannelPeerConfiguration(channel->peer, nullptr, channel->localAddress.slot(), &channel->flags);
    in::traceUdpSocket(trace, "inLocalUdpAddress", channel->localAddress, channel->flags);
    return channel;
}

PB_NEW(InUdpAddress) inUdpChannelMappedLocalAddress(InUdpChannel* channel) {
    PB_ASSERT(channel);
    return inUdpChannelPeerMappedLocalAddress(channel->peer);
}

void inUdpChannelSend(InUdpChannel* channel, InUdpPacket* packet) {
    sendWhole(channel, Ref(inUdpPacketRemoteAddress(packet)), Ref(inUdpPacketPayload(packet)));
}

void inUdpChannelSendBytes(InUdpChannel* channel, InUdpAddress* remoteAddress, const uint8_t* bytes,
                           int64_t byteCount) {
    PB_ASSERT(channel);
    PB_ASSERT(remoteAddress);
    PB_ASSERT(bytes || !byteCount);
    PB_ASSERT(byteCount >= 0);
    if (!channel->permits(remoteAddress)) {
        channel->trace.text("[inUdpChannelSendBytes()] inFilterCheckUdpAddress(): false");
        return;
    }
    if (trSystemAcceptsHighVolumeMessages()) {
        channel->trace.message(TR_LEVEL_TRAFFIC, Ref(pbBufferCreateFromBytesCopy(bytes, byteCount)),
                               "[inUdpChannelSendBytes()] bytesSent: %i, remoteAddress: %o", byteCount, remoteAddress);
    }
    inUdpChannelPeerSendBytes(channel->peer, remoteAddress, bytes, byteCount);
}

void inUdpChannelSendBuffer(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer) {
    PB_ASSERT(buffer);
    inUdpChannelSendBufferInner(channel, remoteAddress, buffer, 0, pbBufferLength(buffer));
}

void inUdpChannelSendBufferLeading(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                   int64_t byteCount) {
    inUdpChannelSendBufferInner(channel, remoteAddress, buffer, 0, byteCount);
}

void inUdpChannelSendBufferTrailing(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                    int64_t byteCount) {
    PB_ASSERT(buffer);
    PB_ASSERT(byteCount > 0);
    PB_ASSERT_AS(pbBufferLength(buffer) >= byteCount, "pbBufferLength( buffer ) >= byteCount");
    inUdpChannelSendBufferInner(channel, remoteAddress, buffer, pbBufferLength(buffer) - byteCount, byteCount);
}

void inUdpChannelSendBufferInner(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                 int64_t byteOffset, int64_t byteCount) {
    checkRange(buffer, byteOffset, byteCount);
    inUdpChannelSendBytes(channel, remoteAddress, pbBufferBacking(buffer) + byteOffset, byteCount);
}

void inUdpChannelSendBufferOuter(InUdpChannel* channel, InUdpAddress* remoteAddress, PbBuffer* buffer,
                                 int64_t byteOffset, int64_t byteCount) {
    checkRange(buffer, byteOffset, byteCount);
    Ref rest = pbBufferCreate();
    pbBufferAppendOuter(rest.slot(), buffer, byteOffset, byteCount);
    sendWhole(channel, remoteAddress, rest);
}

PB_NEW(InUdpPacket) inUdpChannelReceive(InUdpChannel* channel, int64_t optionalMaxByteCount) {
    PB_ASSERT(channel);
    return channel->receive(optionalMaxByteCount);
}

bool inUdpChannelReceiveBytes(InUdpChannel* channel, InUdpAddress** remoteAddress, uint8_t* bytes, int64_t byteCount,
                              int64_t* bytesReceived) {
    PB_ASSERT(channel);
    return channel->receiveBytes(remoteAddress, bytes, byteCount, bytesReceived);
}
