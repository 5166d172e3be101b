/// A map stack's backend with the functions that wrap transport peers for it; immutable. A wrapper is a peer of the
/// same kind that passes the traffic on to the inner one, which it holds, and reports the mapped local address.
#pragma once

#include <in/in_module.h>
#include <tr/tr.h>

typedef struct InTcpChannelPeer InTcpChannelPeer;
typedef struct InTcpChannelListenerPeer InTcpChannelListenerPeer;
typedef struct InUdpChannelPeer InUdpChannelPeer;

typedef void (*InMapStackPeerTraceCompleteAnchorFunc)(PbObj* backend, TrAnchor* anchor);
typedef PB_NEW(InTcpChannelPeer) (*InMapStackPeerTryWrapTcpChannelPeerFunc)(PbObj* backend, InTcpChannelPeer* tcp,
                                                                            TrAnchor* anchor);
typedef PB_NEW(InTcpChannelListenerPeer) (*InMapStackPeerTryWrapTcpChannelListenerPeerFunc)(
    PbObj* backend, InTcpChannelListenerPeer* tclp, TrAnchor* anchor);
typedef PB_NEW(InUdpChannelPeer) (*InMapStackPeerTryWrapUdpChannelPeerFunc)(PbObj* backend, InUdpChannelPeer* ucp,
                                                                            TrAnchor* anchor);

PB_DECLARE_CLASS(IN_API, InMapStackPeer, inMapStackPeer);

/// No argument may be null.
IN_API PB_NEW(InMapStackPeer) inMapStackPeerCreate(
    PbObj* backend, InMapStackPeerTraceCompleteAnchorFunc traceCompleteAnchorFunc,
    InMapStackPeerTryWrapTcpChannelPeerFunc tryWrapTcpChannelPeerFunc,
    InMapStackPeerTryWrapTcpChannelListenerPeerFunc tryWrapTcpChannelListenerPeerFunc,
    InMapStackPeerTryWrapUdpChannelPeerFunc tryWrapUdpChannelPeerFunc);

IN_API PB_NEW(PbObj) inMapStackPeerBackend(InMapStackPeer* peer);
IN_API void inMapStackPeerTraceCompleteAnchor(InMapStackPeer* peer, TrAnchor* anchor);

/// The wrapper, or null if the backend cannot map this peer. The anchor may be null.
IN_API PB_NEW(InTcpChannelPeer) inMapStackPeerTryWrapTcpChannelPeer(InMapStackPeer* peer, InTcpChannelPeer* tcp,
                                                                    TrAnchor* anchor);
IN_API PB_NEW(InTcpChannelListenerPeer) inMapStackPeerTryWrapTcpChannelListenerPeer(InMapStackPeer* peer,
                                                                                    InTcpChannelListenerPeer* tclp,
                                                                                    TrAnchor* anchor);
IN_API PB_NEW(InUdpChannelPeer) inMapStackPeerTryWrapUdpChannelPeer(InMapStackPeer* peer, InUdpChannelPeer* ucp,
                                                                    TrAnchor* anchor);
