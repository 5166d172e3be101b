#include <in/in_map_stack_peer.h>

#include <pb/cxx/object.hpp>

struct InMapStackPeer : pb::Object<InMapStackPeer> {
    Ref<PbObj> backend;
    InMapStackPeerTraceCompleteAnchorFunc traceCompleteAnchor;
    InMapStackPeerTryWrapTcpChannelPeerFunc tryWrapTcpChannelPeer;
    InMapStackPeerTryWrapTcpChannelListenerPeerFunc tryWrapTcpChannelListenerPeer;
    InMapStackPeerTryWrapUdpChannelPeerFunc tryWrapUdpChannelPeer;
};
PB_DEFINE_CLASS(InMapStackPeer, inMapStackPeer, IN_MAP_STACK_PEER);

PB_NEW(InMapStackPeer) inMapStackPeerCreate(
    PbObj* backend, InMapStackPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InMapStackPeerTryWrapTcpChannelPeerFunc tryWrapTcpChannelPeerFunc,
    InMapStackPeerTryWrapTcpChannelListenerPeerFunc tryWrapTcpChannelListenerPeerFunc,
    InMapStackPeerTryWrapUdpChannelPeerFunc tryWrapUdpChannelPeerFunc) {
    PB_ASSERT(backend);
    PB_ASSERT(traceCompleteAnchorFunc);
    PB_ASSERT(tryWrapTcpChannelPeerFunc);
    PB_ASSERT(tryWrapTcpChannelListenerPeerFunc);
    PB_ASSERT(tryWrapUdpChannelPeerFunc);
    return pb::make<InMapStackPeer>(backend, traceCompleteAnchorFunc, tryWrapTcpChannelPeerFunc,
                                    tryWrapTcpChannelListenerPeerFunc, tryWrapUdpChannelPeerFunc);
}

PB_NEW(PbObj) inMapStackPeerBackend(InMapStackPeer* peer) {
    PB_ASSERT(peer);
    return peer->backend;
}

void inMapStackPeerTraceCompleteAnchor(InMapStackPeer* peer, TrAnchor* anchor) {
    PB_ASSERT(peer);
    peer->traceCompleteAnchor(peer->backend, anchor);
}

PB_NEW(InTcpChannelPeer) inMapStackPeerTryWrapTcpChannelPeer(InMapStackPeer* peer, InTcpChannelPeer* tcp,
                                                             TrAnchor* anchor) {
    PB_ASSERT(peer);
    PB_ASSERT(tcp);
    return peer->tryWrapTcpChannelPeer(peer->backend, tcp, anchor);
}

PB_NEW(InTcpChannelListenerPeer) inMapStackPeerTryWrapTcpChannelListenerPeer(InMapStackPeer* peer,
                                                                             InTcpChannelListenerPeer* tclp,
                                                                             TrAnchor* anchor) {
    PB_ASSERT(peer);
    PB_ASSERT(tclp);
    return peer->tryWrapTcpChannelListenerPeer(peer->backend, tclp, anchor);
}

PB_NEW(InUdpChannelPeer) inMapStackPeerTryWrapUdpChannelPeer(InMapStackPeer* peer, InUdpChannelPeer* ucp,
                                                             TrAnchor* anchor) {
    PB_ASSERT(peer);
    PB_ASSERT(ucp);
    return peer->tryWrapUdpChannelPeer(peer->backend, ucp, anchor);
}
