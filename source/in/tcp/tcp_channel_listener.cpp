#include <in/in_tcp_channel_listener.h>

#include "base/rtp_rtcp.hpp"
#include "base/transport.hpp"
#include "tcp/tcp_trace.hpp"
#include "tcp/tcp_unix.hpp"

struct InTcpChannelListener : in::Transport<InTcpChannelListener, InTcpChannelListenerPeer, InTcpAddress> {
    using Transport::Transport;
    ~InTcpChannelListener();
};
PB_DEFINE_CLASS(InTcpChannelListener, inTcpChannelListener, IN_TCP_CHANNEL_LISTENER);

void inTcpChannelListenerTraceCompleteAnchor(InTcpChannelListener* self, TrAnchor* anchor) {
    PB_ASSERT(self);
    self->trace.complete(anchor);
}

IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerStack, PB_NEW(InStack), stack);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerQosStack, PB_NEW(InQosStack), qosStack);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerHasQosStack, bool, qosStack);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerMapStack, PB_NEW(InMapStack), mapStack);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerHasMapStack, bool, mapStack);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerFilter, PB_NEW(InFilter), filter);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerHasFilter, bool, filter);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerPeer, PB_NEW(InTcpChannelListenerPeer), peer);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerLocalAddress, PB_NEW(InTcpAddress), localAddress);
IN_DEFINE_GETTER(InTcpChannelListener, inTcpChannelListenerFlags, int64_t, flags);
bool inTcpChannelListenerError(InTcpChannelListener* self) {
    PB_ASSERT(self);
    return inTcpChannelListenerPeerError(self->peer);
}

void inTcpChannelListenerErrorAddSignalable(InTcpChannelListener* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelListenerPeerErrorAddSignalable(self->peer, signalable);
}

void inTcpChannelListenerErrorDelSignalable(InTcpChannelListener* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelListenerPeerErrorDelSignalable(self->peer, signalable);
}

bool inTcpChannelListenerMapped(InTcpChannelListener* self) {
    PB_ASSERT(self);
    return inTcpChannelListenerPeerMapped(self->peer);
}

void inTcpChannelListenerMappedAddSignalable(InTcpChannelListener* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelListenerPeerMappedAddSignalable(self->peer, signalable);
}

void inTcpChannelListenerMappedDelSignalable(InTcpChannelListener* self, PbSignalable* signalable) {
    PB_ASSERT(self);
    inTcpChannelListenerPeerMappedDelSignalable(self->peer, signalable);
}

void inTcpChannelListenerListenAddAlertable(InTcpChannelListener* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inTcpChannelListenerPeerListenAddAlertable(self->peer, alertable);
}

void inTcpChannelListenerListenDelAlertable(InTcpChannelListener* self, PbAlertable* alertable) {
    PB_ASSERT(self);
    inTcpChannelListenerPeerListenDelAlertable(self->peer, alertable);
}

namespace {

in::Endpoint endpointOf(InTcpChannelListenerPeer* peer) {
    Ref<InTcpAddress> local;
    inTcpChannelListenerPeerConfiguration(peer, nullptr, local.slot(), nullptr);
    return {inTcpAddressAddress(local), inTcpAddressPort(local)};
}

constexpr in::RtpRtcpFactory<InTcpChannelListener, InTcpChannelListenerPeer> pairFactory = {
    .texts = {.pairStream = "inTcpChannelListenerTryCreateRtpRtcp()",
              .peersFailed =
                  "[inTcpChannelListenerTryCreateRtpRtcp()] in___TcpChannelListenerUnixTryCreateRtpRtcp(): false",
              .createFailed = "[inTcpChannelListenerTryCreateRtpRtcp()] in___TcpChannelListenerTryCreate(): false",
              .peerPairStream = "in___TcpChannelListenerUnixTryCreateRtpRtcp()",
              .stackDown =
                  "[in___TcpChannelListenerUnixTryCreateRtpRtcp()] inStackConfiguration(), up: %b, localAddress: %o",
              .createPeerFailed =
                  "[in___TcpChannelListenerUnixTryCreateRtpRtcp()] in___TcpChannelListenerUnixTryCreate(): null",
              .addressMoved = "[in___TcpChannelListenerUnixTryCreateRtpRtcp()] ina != stackAddress",
              .portsExhausted =
                  "[in___TcpChannelListenerUnixTryCreateRtpRtcp()] Failed to set up consecutive RTP/RTCP ports.",
              .rtp = "inTcpChannelListenerRtp",
              .rtcp = "inTcpChannelListenerRtcp"},
    .portRange = &in::StackSnapshot::tcpPortRange,
    .tryCreatePeer = in::tryCreateUnixListener,
    .peerEndpoint = endpointOf,
    .peerTraceCompleteAnchor = inTcpChannelListenerPeerTraceCompleteAnchor,
    .tryCreate = in___TcpChannelListenerTryCreate,
};

}  // namespace

InTcpChannelListener::~InTcpChannelListener() {
    if (!peer) {
        return;
    }
    const bool error = inTcpChannelListenerPeerError(peer);
    if (error) {
        trStreamSetNotable(trace);
    }
    trace.text("[in___TcpChannelListenerFreeFunc()] error: %b, mapped: %b", error,
               inTcpChannelListenerPeerMapped(peer));
}

PB_NEW(InTcpChannelListener) inTcpChannelListenerTryCreate(InStack* stack, InQosStack* qosStack, InMapStack* mapStack,
                                                           InFilter* filter, int64_t optionalLocalPort, int64_t flags,
                                                           TrAnchor* anchor) {
    return in___TcpChannelListenerTryCreate(stack, qosStack, mapStack, filter, optionalLocalPort, flags, nullptr,
                                            anchor);
}

bool inTcpChannelListenerTryCreateRtpRtcp(InTcpChannelListener** rtp, InTcpChannelListener** rtcp, InStack* stack,
                                          InQosStack* qosStack, InMapStack* mapStack, InFilter* filter, int64_t flags,
                                          TrAnchor* anchor) {
    PB_ASSERT(stack);
    return pairFactory.tryCreatePair(rtp, rtcp, {stack, qosStack, mapStack, filter}, inTcpFlagsNormalize(flags),
                                     anchor);
}

PB_NEW(InTcpChannelListener) in___TcpChannelListenerTryCreate(InStack* stack, InQosStack* qosStack,
                                                              InMapStack* mapStack, InFilter* filter,
                                                              int64_t optionalLocalPort, int64_t flags,
                                                              InTcpChannelListenerPeer* peer, TrAnchor* anchor) {
    PB_ASSERT_AS(optionalLocalPort == IN_TCP_PORT_INVALID || IN_TCP_PORT_OK(optionalLocalPort),
                 "optionalLocalPort == IN_TCP_PORT_INVALID || IN_TCP_PORT_OK( optionalLocalPort )");
    PB_ASSERT_AS(!peer || (optionalLocalPort == IN_TCP_PORT_INVALID && flags == IN_TCP_FLAGS_NONE),
                 "!peer || ( optionalLocalPort == IN_TCP_PORT_INVALID && flags == IN_TCP_FLAGS_NONE )");
    Ref listener = pb::make<InTcpChannelListener>("IN_TCP_CHANNEL_LISTENER",
                                                  in::Stacks{stack, qosStack, mapStack, filter}, anchor);
    const tr::Stream& trace = listener->trace;

    if (peer) {
        listener->peer = peer;
        inTcpChannelListenerPeerTraceCompleteAnchor(peer, trace.anchor(TR_ANCHOR_BACKEND));
    } else {
        trace.text("[in___TcpChannelListenerTryCreate()] optionalLocalPort: %i", optionalLocalPort);
        listener->peer = in::tryCreateUnixListener(stack, qosStack, optionalLocalPort, inTcpFlagsNormalize(flags),
                                                   trace.anchor(TR_ANCHOR_BACKEND));
        if (!listener->peer) {
            trace.failure("[in___TcpChannelListenerTryCreate()] in___TcpChannelListenerUnixTryCreate(): null");
            return nullptr;
        }
    }
    if (!listener->tryMap(
            inMapStackPeerTryWrapTcpChannelListenerPeer,
            {"[in___TcpChannelListenerTryCreate()] inMapStackPeer(): null",
             "[in___TcpChannelListenerTryCreate()] inMapStackPeerTryWrapTcpChannelListenerPeer(): null"})) {
        return nullptr;
    }

    inTcpChannelListenerPeerConfiguration(listener->peer, nullptr, listener->localAddress.slot(), &listener->flags);
    trace.property("inLocalTcpAddress", "%o", listener->localAddress);
    in::traceTcpFlags(trace, listener->flags);
    return listener;
}

PB_NEW(InTcpAddress) inTcpChannelListenerMappedLocalAddress(InTcpChannelListener* listener) {
    PB_ASSERT(listener);
    return inTcpChannelListenerPeerMappedLocalAddress(listener->peer);
}

PB_NEW(InTcpChannelProposal) inTcpChannelListenerListen(InTcpChannelListener* listener) {
    Ref<InTcpChannelProposal> proposal;
    while (!proposal && !inTcpChannelListenerError(listener)) {
        const Ref pending = inTcpChannelListenerPeerListen(listener->peer);
        if (!pending) {
            break;
        }
        proposal = in___TcpChannelProposalTryCreateWithPeer(listener->stack, listener->qosStack, listener->mapStack,
                                                            listener->filter, pending,
                                                            listener->trace.anchor(TR_ANCHOR_ENTRY));
    }
    return proposal;
}
