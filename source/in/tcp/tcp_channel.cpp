#include <in/in_tcp_channel.h>

#include <pb/pb_buffer.h>
#include <pb/pb_int.h>
#include <pb/cxx/lock.hpp>

#include <algorithm>
#include <memory>

#include "base/transport.hpp"
#include "tcp/tcp_trace.hpp"
#include "tcp/tcp_unix.hpp"

struct InTcpChannel : in::Transport<InTcpChannel, InTcpChannelPeer, InTcpAddress> {
    InTcpChannel(in::Stacks stacks, TrAnchor* anchor) : Transport("IN_TCP_CHANNEL", std::move(stacks), anchor) {
        trStreamSetPayloadTypeCstr(trace, "PB_BUFFER", -1);
    }
    ~InTcpChannel();

    /// The steps of creation that follow once there is a peer. The mapper may be null.
    bool tryComplete(InMapStackPeer* mapper, const char* wrapFailed);
    /// A copy for the trace; null if the flags forbid it.
    Ref<PbBuffer> payload(const uint8_t* bytes, int64_t byteCount) const;

    Ref<InTcpAddress> remoteAddress;

    pb::Lock scratchLock;
    std::unique_ptr<uint8_t[]> scratch;  ///< Grows to the largest receive that was asked for.
    int64_t scratchSize = 0;
};
PB_DEFINE_CLASS(InTcpChannel, inTcpChannel, IN_TCP_CHANNEL);

void inTcpChannelTraceCompleteAnchor(InTcpChannel* self, TrAnchor* anchor) {
    PB_ASSERT(self);
    self->trace.complete(anchor);
}

IN_DEFINE_GETTER(InTcpChannel, inTcpChannelStack, PB_NEW(InStack), stack);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelQosStack, PB_NEW(InQosStack), qosStack);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelHasQosStack, bool, qosStack);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelMapStack, PB_NEW(InMapStack), mapStack);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelHasMapStack, bool, mapStack);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelFilter, PB_NEW(InFilter), filter);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelHasFilter, bool, filter);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelPeer, PB_NEW(InTcpChannelPeer), peer);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelLocalAddress, PB_NEW(InTcpAddress), localAddress);
IN_DEFINE_GETTER(InTcpChannel, inTcpChannelFlags, int64_t, flags);
bool inTcpChannelEnd(InTcpChannel* self) {
    PB_ASSERT(self);
    return inTcpChannelPeerEnd(self->peer);
}

void inTcpChannelEndAddSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerEndAddSignalable(self->peer, signalable);
}

void inTcpChannelEndDelSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerEndDelSignalable(self->peer, signalable);
}

bool inTcpChannelError(InTcpChannel* self) {
    PB_ASSERT(self);
    return inTcpChannelPeerError(self->peer);
}

void inTcpChannelErrorAddSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerErrorAddSignalable(self->peer, signalable);
}

void inTcpChannelErrorDelSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerErrorDelSignalable(self->peer, signalable);
}

bool inTcpChannelMapped(InTcpChannel* self) {
    PB_ASSERT(self);
    return inTcpChannelPeerMapped(self->peer);
}

void inTcpChannelMappedAddSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerMappedAddSignalable(self->peer, signalable);
}

void inTcpChannelMappedDelSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerMappedDelSignalable(self->peer, signalable);
}

bool inTcpChannelActive(InTcpChannel* self) {
    PB_ASSERT(self);
    return inTcpChannelPeerActive(self->peer);
}

void inTcpChannelActiveAddSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerActiveAddSignalable(self->peer, signalable);
}

void inTcpChannelActiveDelSignalable(InTcpChannel* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelPeerActiveDelSignalable(self->peer, signalable);
}

void inTcpChannelSendAddAlertable(InTcpChannel* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inTcpChannelPeerSendAddAlertable(self->peer, alertable);
}

void inTcpChannelSendDelAlertable(InTcpChannel* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inTcpChannelPeerSendDelAlertable(self->peer, alertable);
}

void inTcpChannelReceiveAddAlertable(InTcpChannel* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inTcpChannelPeerReceiveAddAlertable(self->peer, alertable);
}

void inTcpChannelReceiveDelAlertable(InTcpChannel* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inTcpChannelPeerReceiveDelAlertable(self->peer, alertable);
}

namespace {

constexpr int64_t maxReceiveSize = 0x100000;

}  // namespace

InTcpChannel::~InTcpChannel() {
    if (!peer) {
        return;
    }
    const bool end = inTcpChannelPeerEnd(peer);
    const bool error = inTcpChannelPeerError(peer);
    const bool mapped = inTcpChannelPeerMapped(peer);
    const bool active = inTcpChannelPeerActive(peer);
    if (error) {
        trStreamSetNotable(trace);
    }
    trace.text("[in___TcpChannelFreeFunc()] end: %b, error: %b, mapped: %b, active: %b", end, error, mapped, active);

    // A failed mapping is not the remote's fault.
    if (error && mapped && !active && remoteAddress) {
        in___StackTcpBlacklist(stack, remoteAddress);
    }
}

bool InTcpChannel::tryComplete(InMapStackPeer* mapper, const char* wrapFailed) {
    if (!tryWrapPeer(mapper, inMapStackPeerTryWrapTcpChannelPeer, wrapFailed)) {
        return false;
    }
    inTcpChannelPeerConfiguration(peer, nullptr, localAddress.slot(), remoteAddress.slot(), &flags);
    in::traceTcpAddresses(trace, localAddress, remoteAddress);
    in::traceTcpFlags(trace, flags);
    return true;
}

Ref<PbBuffer> InTcpChannel::payload(const uint8_t* bytes, int64_t byteCount) const {
    return flags & IN_TCP_FLAG_SUPPRESS_TRACE ? nullptr : pbBufferCreateFromBytesCopy(bytes, byteCount);
}

PB_NEW(InTcpChannel) inTcpChannelTryCreate(InStack* stack, InQosStack* qosStack, InMapStack* mapStack, InFilter* filter,
                                           int64_t optionalLocalPort, InTcpAddress* remoteAddress, int64_t flags,
                                           TrAnchor* anchor) {
    PB_ASSERT_AS(optionalLocalPort == IN_TCP_PORT_INVALID || IN_TCP_PORT_OK(optionalLocalPort),
                 "optionalLocalPort == IN_TCP_PORT_INVALID || IN_TCP_PORT_OK( optionalLocalPort )");
    PB_ASSERT(remoteAddress);
    Ref channel = pb::make<InTcpChannel>(in::Stacks{stack, qosStack, mapStack, filter}, anchor);
    const tr::Stream& trace = channel->trace;
    trace.text("[inTcpChannelTryCreate()] optionalLocalPort: %i", optionalLocalPort);

    if (in___StackTcpIsBlacklisted(stack, remoteAddress)) {
        trace.failure("[inTcpChannelTryCreate()] in___StackTcpIsBlacklisted(): true");
        return nullptr;
    }
    if (filter && !inFilterCheckTcpAddress(filter, remoteAddress)) {
        trace.failure("[inTcpChannelTryCreate()] inFilterCheckTcpAddress(): false");
        trace.property("inFilteredTcpAddress", "%o", remoteAddress);
        return nullptr;
    }
    // Before connecting, or the remote would see a connection that is closed at once.
    Ref<InMapStackPeer> mapper;
    if (!channel->tryFindMapper(mapper, "[inTcpChannelTryCreate()] inMapStackPeer(): null")) {
        return nullptr;
    }
    channel->peer = in::tryConnectUnixChannel(stack, qosStack, optionalLocalPort, remoteAddress,
                                              inTcpFlagsNormalize(flags), trace.anchor(TR_ANCHOR_BACKEND));
    if (!channel->peer) {
        trace.failure("[inTcpChannelTryCreate()] in___TcpChannelUnixTryCreate(): null");
        return nullptr;
    }
    return channel->tryComplete(mapper, "[inTcpChannelTryCreate()] inMapStackPeerTryWrapTcpChannelPeer(): null")
               ? channel
               : nullptr;
}

PB_NEW(InTcpChannel) in___TcpChannelTryCreateWithPeer(InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                                      InFilter* filter, InTcpChannelPeer* peer, TrAnchor* anchor) {
    PB_ASSERT(peer);
    Ref channel = pb::make<InTcpChannel>(in::Stacks{stack, qosStack, mapStack, filter}, anchor);
    channel->peer = peer;
    inTcpChannelPeerTraceCompleteAnchor(peer, channel->trace.anchor(TR_ANCHOR_BACKEND));
    Ref<InMapStackPeer> mapper;
    if (!channel->tryFindMapper(mapper, "[in___TcpChannelTryCreateWithPeer()] inMapStackPeer(): null")) {
        return nullptr;
    }
    return channel->tryComplete(mapper,
                                "[in___TcpChannelTryCreateWithPeer()] inMapStackPeerTryWrapTcpChannelPeer(): null")
               ? channel
               : nullptr;
}

PB_NEW(InTcpAddress) inTcpChannelRemoteAddress(InTcpChannel* channel) {
    PB_ASSERT(channel);
    return channel->remoteAddress;
}

PB_NEW(InTcpAddress) inTcpChannelMappedLocalAddress(InTcpChannel* channel) {
    PB_ASSERT(channel);
    return inTcpChannelPeerMappedLocalAddress(channel->peer);
}

int64_t inTcpChannelSend(InTcpChannel* channel, PbBuffer* buffer, int64_t byteOffset, int64_t byteCount) {
    PB_ASSERT(buffer);
    PB_ASSERT(byteOffset >= 0);
    PB_ASSERT(byteCount >= 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(byteOffset, byteCount), "PB_INT_ADD_OK( byteOffset, byteCount )");
    PB_ASSERT_AS(byteOffset + byteCount <= pbBufferLength(buffer),
                 "byteOffset + byteCount <= pbBufferLength( buffer )");
    return inTcpChannelSendBytes(channel, pbBufferBacking(buffer) + byteOffset, byteCount);
}

int64_t inTcpChannelSendBytes(InTcpChannel* channel, const uint8_t* bytes, int64_t byteCount) {
    return in___TcpChannelSendBytes(channel, bytes, byteCount, false);
}

int64_t in___TcpChannelSendBytes(InTcpChannel* channel, const uint8_t* bytes, int64_t byteCount,
                                 bool suppressPayloadTrace) {
    PB_ASSERT(channel);
    PB_ASSERT(bytes || !byteCount);
    PB_ASSERT(byteCount >= 0);
    const int64_t sent = inTcpChannelPeerSendBytes(channel->peer, bytes, byteCount);
    if (trSystemAcceptsHighVolumeMessages()) {
        const Ref payload = suppressPayloadTrace ? nullptr : channel->payload(bytes, byteCount);
        channel->trace.message(TR_LEVEL_TRAFFIC, payload, "[inTcpChannelSendBytes()] bytesSent: %i/%i", sent,
                               byteCount);
    }
    return sent;
}

int64_t inTcpChannelReceive(InTcpChannel* channel, PbBuffer** buffer, int64_t optionalMaxByteCount) {
    PB_ASSERT(channel);
    PB_ASSERT(buffer);
    PB_ASSERT(*buffer);
    PB_ASSERT(optionalMaxByteCount >= -1);
    const int64_t wanted = optionalMaxByteCount == -1 ? pbBufferSpace(*buffer) : optionalMaxByteCount;
    const int64_t maxByteCount = std::min(wanted, maxReceiveSize);

    const pb::LockGuard guard(&channel->scratchLock);
    if (channel->scratchSize < maxByteCount) {
        channel->scratch = std::make_unique_for_overwrite<uint8_t[]>(maxByteCount);
        channel->scratchSize = maxByteCount;
    }
    const int64_t received = inTcpChannelReceiveBytes(channel, channel->scratch.get(), maxByteCount);
    if (received > 0) {
        pbBufferAppendBytes(buffer, channel->scratch.get(), received);
    }
    return received;
}

int64_t inTcpChannelReceiveBytes(InTcpChannel* channel, uint8_t* bytes, int64_t maxByteCount) {
    PB_ASSERT(channel);
    PB_ASSERT(bytes || !maxByteCount);
    PB_ASSERT(maxByteCount >= 0);
    const int64_t received = inTcpChannelPeerReceiveBytes(channel->peer, bytes, maxByteCount);
    if (received > 0 && trSystemAcceptsHighVolumeMessages()) {
        channel->trace.message(TR_LEVEL_TRAFFIC, channel->payload(bytes, received),
                               "[inTcpChannelReceiveBytes()] bytesReceived: %i/%i", received, maxByteCount);
    }
    return received;
}

void inTcpChannelTerminate(InTcpChannel* channel) {
    PB_ASSERT(channel);
    channel->trace.text("[inTcpChannelTerminate()]");
    inTcpChannelPeerTerminate(channel->peer);
}
