#include <vxa_admin/vxa_admin_rexec_function_peer.h>

#include <pb/cxx/object.hpp>

#include "execute/job.hpp"
#include "rexec/peer_output_bound.hpp"

struct VxaAdminRexecFunctionPeer : pb::Object<VxaAdminRexecFunctionPeer> {
    const Ref<PbObj> backend;
    const VxaAdminRexecFunctionPeerAnchorFunc traceCompleteAnchor;
    const VxaAdminRexecFunctionPeerEndFunc end;
    const VxaAdminRexecFunctionPeerEndResultFunc endResult;
    const VxaAdminRexecFunctionPeerSignalableFunc endAddSignalable;
    const VxaAdminRexecFunctionPeerSignalableFunc endDelSignalable;
    const VxaAdminRexecFunctionPeerOutputFunc output;
    const VxaAdminRexecFunctionPeerAlertableFunc outputAddAlertable;
    const VxaAdminRexecFunctionPeerAlertableFunc outputDelAlertable;
    const VxaAdminRexecFunctionPeerWriteFunc write;
    const VxaAdminRexecFunctionPeerAbortFunc abort;
    Ref<vxa_admin::OutputBound> outputBound = nullptr;
};
PB_DEFINE_CLASS(VxaAdminRexecFunctionPeer, vxaAdminRexecFunctionPeer, VXA_ADMIN_REXEC_FUNCTION_PEER);

using Peer = VxaAdminRexecFunctionPeer;

namespace {

template <auto function, class... Args>
auto call(Peer* peer, Args*... args) {
    PB_ASSERT(peer);
    PB_ASSERT_AS((args && ...), "( args && ... )");
    return (peer->*function)(peer->backend, args...);
}

}  // namespace

PB_NEW(Peer) vxaAdminRexecFunctionPeerCreate(
    PbObj* backend, VxaAdminRexecFunctionPeerAnchorFunc traceCompleteAnchorFunc,
    VxaAdminRexecFunctionPeerEndFunc endFunc, VxaAdminRexecFunctionPeerEndResultFunc endResultFunc,
    VxaAdminRexecFunctionPeerSignalableFunc endAddSignalableFunc,
    VxaAdminRexecFunctionPeerSignalableFunc endDelSignalableFunc, VxaAdminRexecFunctionPeerOutputFunc outputFunc,
    VxaAdminRexecFunctionPeerAlertableFunc outputAddAlertableFunc,
    VxaAdminRexecFunctionPeerAlertableFunc outputDelAlertableFunc, VxaAdminRexecFunctionPeerWriteFunc writeFunc,
    VxaAdminRexecFunctionPeerAbortFunc abortFunc) {
    PB_ASSERT(traceCompleteAnchorFunc);
    PB_ASSERT(endFunc);
    PB_ASSERT(endResultFunc);
    PB_ASSERT(endAddSignalableFunc);
    PB_ASSERT(endDelSignalableFunc);
    PB_ASSERT(outputFunc);
    PB_ASSERT(outputAddAlertableFunc);
    PB_ASSERT(outputDelAlertableFunc);
    PB_ASSERT(writeFunc);
    PB_ASSERT(abortFunc);
    return pb::make<Peer>(backend, traceCompleteAnchorFunc, endFunc, endResultFunc, endAddSignalableFunc,
                          endDelSignalableFunc, outputFunc, outputAddAlertableFunc, outputDelAlertableFunc, writeFunc,
                          abortFunc);
}

PB_NEW(PbObj) vxaAdminRexecFunctionPeerBackend(Peer* peer) {
    PB_ASSERT(peer);
    return peer->backend;
}

void vxaAdminRexecFunctionPeerTraceCompleteAnchor(Peer* peer, TrAnchor* anchor) {
    call<&Peer::traceCompleteAnchor>(peer, anchor);
}

bool vxaAdminRexecFunctionPeerEnd(Peer* peer) {
    return call<&Peer::end>(peer);
}

int64_t vxaAdminRexecFunctionPeerEndResult(Peer* peer) {
    return call<&Peer::endResult>(peer);
}

void vxaAdminRexecFunctionPeerEndAddSignalable(Peer* peer, PbSignalable* signalable) {
    call<&Peer::endAddSignalable>(peer, signalable);
}

void vxaAdminRexecFunctionPeerEndDelSignalable(Peer* peer, PbSignalable* signalable) {
    call<&Peer::endDelSignalable>(peer, signalable);
}

PB_NEW(PbString) vxaAdminRexecFunctionPeerOutput(Peer* peer) {
    return call<&Peer::output>(peer);
}

void vxaAdminRexecFunctionPeerOutputAddAlertable(Peer* peer, PbAlertable* alertable) {
    call<&Peer::outputAddAlertable>(peer, alertable);
}

void vxaAdminRexecFunctionPeerOutputDelAlertable(Peer* peer, PbAlertable* alertable) {
    call<&Peer::outputDelAlertable>(peer, alertable);
}

bool vxaAdminRexecFunctionPeerWrite(Peer* peer, PbBuffer* data) {
    return call<&Peer::write>(peer, data);
}

void vxaAdminRexecFunctionPeerOutputAbort(Peer* peer) {
    call<&Peer::abort>(peer);
}

void vxa_admin::setOutputBound(Peer* peer, OutputBound* bound) {
    PB_ASSERT(peer);
    peer->outputBound = bound;
}

vxa_admin::OutputBound* vxa_admin::outputBound(Peer* peer) {
    PB_ASSERT(peer);
    return peer->outputBound;
}
