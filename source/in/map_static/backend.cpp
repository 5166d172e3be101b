/// Makes static stacks a backend of map stacks, with a wrapper for each kind of transport peer.

#include <in/in_map_stack_backend.h>
#include <in/in_map_static_map_tcp.h>
#include <in/in_map_static_map_udp.h>
#include <in/in_tcp_channel_listener_peer.h>
#include <in/in_tcp_channel_peer.h>
#include <in/in_udp_channel_peer.h>

#include "base/components.hpp"
#include "map_static/wrapper.hpp"

namespace {

struct TcpJob {
    using Job = InMapStaticMapTcp;
    using Address = InTcpAddress;

    static constexpr auto createJob = inMapStaticMapTcpCreate;
    static constexpr auto jobEnd = inMapStaticMapTcpEnd;
    static constexpr auto jobEndAddSignalable = inMapStaticMapTcpEndAddSignalable;
    static constexpr auto jobResult = inMapStaticMapTcpResult;
    static constexpr auto jobMappedAddress = inMapStaticMapTcpMappedLocalAddress;

    static constexpr char localProperty[] = "inMapStaticLocalTcpAddress";
    static constexpr char mappedProperty[] = "inMapStaticMappedLocalTcpAddress";
};

struct UdpJob {
    using Job = InMapStaticMapUdp;
    using Address = InUdpAddress;

    static constexpr auto createJob = inMapStaticMapUdpCreate;
    static constexpr auto jobEnd = inMapStaticMapUdpEnd;
    static constexpr auto jobEndAddSignalable = inMapStaticMapUdpEndAddSignalable;
    static constexpr auto jobResult = inMapStaticMapUdpResult;
    static constexpr auto jobMappedAddress = inMapStaticMapUdpMappedLocalAddress;

    static constexpr char localProperty[] = "inMapStaticLocalUdpAddress";
    static constexpr char mappedProperty[] = "inMapStaticMappedLocalUdpAddress";
};

struct TcpChannel : TcpJob {
    using Peer = InTcpChannelPeer;

    static constexpr auto innerEnd = inTcpChannelPeerEnd;
    static constexpr auto innerEndAddSignalable = inTcpChannelPeerEndAddSignalable;
    static constexpr auto innerError = inTcpChannelPeerError;
    static constexpr auto innerTerminate = inTcpChannelPeerTerminate;
    static void locate(Peer* peer, InStack** stack, Address** localAddress) {
        inTcpChannelPeerConfiguration(peer, stack, localAddress, nullptr, nullptr);
    }

    static constexpr char sortName[] = "IN___MAP_STATIC_TCP_CHANNEL_CLOSURE";
    static constexpr char streamName[] = "IN___MAP_STATIC_TCP_CHANNEL";
    static constexpr char processName[] = "in___MapStaticTcpChannelClosureProcessFunc";
    static constexpr char haltText[] = "[in___MapStaticTcpChannelClosureHaltFunc()]";
    static constexpr char innerErrorText[] =
        "[in___MapStaticTcpChannelClosureProcessFunc()] inTcpChannelPeerError(): true";
    static constexpr char unmappedText[] =
        "[in___MapStaticTcpChannelClosureProcessFunc()] inMapStaticMapTcpHasMappedLocalAddress(): false";
    static constexpr char innerEndText[] = "[in___MapStaticTcpChannelClosureProcessFunc()] inTcpChannelPeerEnd(): true";
};

/// A listener has no end but its error, and neither has a UDP channel.
struct TcpListener : TcpJob {
    using Peer = InTcpChannelListenerPeer;

    static constexpr auto innerEndAddSignalable = inTcpChannelListenerPeerErrorAddSignalable;
    static constexpr auto innerError = inTcpChannelListenerPeerError;
    static void locate(Peer* peer, InStack** stack, Address** localAddress) {
        inTcpChannelListenerPeerConfiguration(peer, stack, localAddress, nullptr);
    }

    static constexpr char sortName[] = "IN___MAP_STATIC_TCP_CHANNEL_LISTENER_CLOSURE";
    static constexpr char streamName[] = "IN___MAP_STATIC_TCP_CHANNEL_LISTENER";
    static constexpr char processName[] = "in___MapStaticTcpChannelListenerClosureProcessFunc";
    static constexpr char haltText[] = "[in___MapStaticTcpChannelListenerClosureHaltFunc()]";
    static constexpr char innerErrorText[] =
        "[in___MapStaticTcpChannelListenerClosureProcessFunc()] inTcpChannelListenerPeerError(): true";
    static constexpr char unmappedText[] =
        "[in___MapStaticTcpChannelListenerClosureProcessFunc()] inMapStaticMapTcpHasMappedLocalAddress(): false";
};

struct UdpChannel : UdpJob {
    using Peer = InUdpChannelPeer;

    static constexpr auto innerEndAddSignalable = inUdpChannelPeerErrorAddSignalable;
    static constexpr auto innerError = inUdpChannelPeerError;
    static void locate(Peer* peer, InStack** stack, Address** localAddress) {
        inUdpChannelPeerConfiguration(peer, stack, localAddress, nullptr);
    }

    static constexpr char sortName[] = "IN___MAP_STATIC_UDP_CHANNEL_CLOSURE";
    static constexpr char streamName[] = "IN___MAP_STATIC_UDP_CHANNEL";
    static constexpr char processName[] = "in___MapStaticUdpChannelClosureProcessFunc";
    static constexpr char haltText[] = "[in___MapStaticUdpChannelClosureHaltFunc()]";
    static constexpr char innerErrorText[] =
        "[in___MapStaticUdpChannelClosureProcessFunc()] inUdpChannelPeerError(): true";
    static constexpr char unmappedText[] =
        "[in___MapStaticUdpChannelClosureProcessFunc()] inMapStaticMapUdpHasMappedLocalAddress(): false";
};

// clang-format off
PB_NEW(InTcpChannelPeer) wrapTcpChannel(PbObj* backend, InTcpChannelPeer* inner, TrAnchor* anchor) {
    using W = in::StaticWrapper<TcpChannel>;
    return inTcpChannelPeerCreate(
        W::create(inMapStaticStackFrom(backend), inner, anchor).obj(),
        W::peerFunc<&W::halt>,
        W::peerFunc<&W::traceCompleteAnchor>,
        W::forward<inTcpChannelPeerConfiguration>,
        W::End::asserted, W::End::add, W::End::del,
        W::Error::asserted, W::Error::add, W::Error::del,
        W::Mapped::asserted, W::Mapped::add, W::Mapped::del,
        W::peerFunc<&W::mappedLocalAddress>,
        W::forward<inTcpChannelPeerActive>,
        W::forward<inTcpChannelPeerActiveAddSignalable>,
        W::forward<inTcpChannelPeerActiveDelSignalable>,
        W::forwardUntilEnd<inTcpChannelPeerSendBytes>,
        W::forwardUntilEnd<inTcpChannelPeerSendAddAlertable>,
        W::forward<inTcpChannelPeerSendDelAlertable>,
        W::forwardUntilEnd<inTcpChannelPeerReceiveBytes>,
        W::forwardUntilEnd<inTcpChannelPeerReceiveAddAlertable>,
        W::forward<inTcpChannelPeerReceiveDelAlertable>,
        W::forward<inTcpChannelPeerTerminate>);
}

PB_NEW(InTcpChannelListenerPeer) wrapTcpListener(PbObj* backend, InTcpChannelListenerPeer* inner, TrAnchor* anchor) {
    using W = in::StaticWrapper<TcpListener>;
    return inTcpChannelListenerPeerCreate(
        W::create(inMapStaticStackFrom(backend), inner, anchor).obj(),
        W::peerFunc<&W::halt>,
        W::peerFunc<&W::traceCompleteAnchor>,
        W::forward<inTcpChannelListenerPeerConfiguration>,
        W::Error::asserted, W::Error::add, W::Error::del,
        W::Mapped::asserted, W::Mapped::add, W::Mapped::del,
        W::peerFunc<&W::mappedLocalAddress>,
        W::forward<inTcpChannelListenerPeerListen>,
        W::forwardUntilEnd<inTcpChannelListenerPeerListenAddAlertable>,
        W::forward<inTcpChannelListenerPeerListenDelAlertable>);
}

PB_NEW(InUdpChannelPeer) wrapUdpChannel(PbObj* backend, InUdpChannelPeer* inner, TrAnchor* anchor) {
    using W = in::StaticWrapper<UdpChannel>;
    return inUdpChannelPeerCreate(
        W::create(inMapStaticStackFrom(backend), inner, anchor).obj(),
        W::peerFunc<&W::halt>,
        W::peerFunc<&W::traceCompleteAnchor>,
        W::forward<inUdpChannelPeerConfiguration>,
        W::Error::asserted, W::Error::add, W::Error::del,
        W::Mapped::asserted, W::Mapped::add, W::Mapped::del,
        W::peerFunc<&W::mappedLocalAddress>,
        W::forward<inUdpChannelPeerSendBytes>,
        W::forward<inUdpChannelPeerReceiveBytes>,
        W::forwardUntilEnd<inUdpChannelPeerReceiveAddAlertable>,
        W::forward<inUdpChannelPeerReceiveDelAlertable>);
}
// clang-format on

void traceCompleteAnchor(PbObj* backend, TrAnchor* anchor) {
    inMapStaticStackTraceCompleteAnchor(inMapStaticStackFrom(backend), anchor);
}

PB_NEW(InMapStackPeer) createPeer(PbObj*, PbObj* backend) {
    return inMapStackPeerCreate(backend, traceCompleteAnchor, wrapTcpChannel, wrapTcpListener, wrapUdpChannel);
}

constinit pb::Global<InMapStackBackend> registration;

}  // namespace

void in___MapStaticStackBackendStartup() {
    registration = inMapStackBackendCreate(inMapStaticStackSort(), createPeer, nullptr);
}

void in___MapStaticStackBackendShutdown() {
    registration = nullptr;
}
