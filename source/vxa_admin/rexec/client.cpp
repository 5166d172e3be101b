#include <vxa_admin/vxa_admin_rexec_client.h>

#include <pb/pb_buffer.h>

#include "rexec/client_imp.hpp"

using vxa_admin::RexecClientImp;

struct VxaAdminRexecClient : pb::Object<VxaAdminRexecClient> {
    const Ref<RexecClientImp> imp;

    ~VxaAdminRexecClient() { imp->terminate(); }
};
PB_DEFINE_CLASS(VxaAdminRexecClient, vxaAdminRexecClient, VXA_ADMIN_REXEC_CLIENT);

namespace {

RexecClientImp& impOf(VxaAdminRexecClient* client) {
    PB_ASSERT(client);
    return *client->imp;
}

}  // namespace

PB_NEW(VxaAdminRexecClient) vxaAdminRexecClientCreate(IpcClientSession* session, VxaAdminRexecOptions* options,
                                                      TrAnchor* anchor) {
    PB_ASSERT(session);
    PB_ASSERT(options);
    const Ref imp = pb::make<RexecClientImp>(session, options, anchor);
    imp->start();
    return pb::make<VxaAdminRexecClient>(imp);
}

void vxaAdminRexecClientTraceCompleteAnchor(VxaAdminRexecClient* client, TrAnchor* anchor) {
    impOf(client).trace.complete(anchor);
}

PB_NEW(IpcClientSession) vxaAdminRexecClientSession(VxaAdminRexecClient* client) {
    return impOf(client).session;
}

PB_NEW(VxaAdminRexecOptions) vxaAdminRexecClientOptions(VxaAdminRexecClient* client) {
    return impOf(client).options;
}

bool vxaAdminRexecClientEnd(VxaAdminRexecClient* client) {
    return pbSignalAsserted(impOf(client).end);
}

void vxaAdminRexecClientEndAddSignalable(VxaAdminRexecClient* client, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(client).end, signalable);
}

void vxaAdminRexecClientEndDelSignalable(VxaAdminRexecClient* client, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(client).end, signalable);
}

bool vxaAdminRexecClientError(VxaAdminRexecClient* client) {
    return pbSignalAsserted(impOf(client).error);
}

void vxaAdminRexecClientErrorAddSignalable(VxaAdminRexecClient* client, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(client).error, signalable);
}

void vxaAdminRexecClientErrorDelSignalable(VxaAdminRexecClient* client, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(client).error, signalable);
}

bool vxaAdminRexecClientHasExitValue(VxaAdminRexecClient* client) {
    return impOf(client).exitValue().has_value();
}

int64_t vxaAdminRexecClientExitValue(VxaAdminRexecClient* client) {
    return impOf(client).exitValue().value_or(-1);
}

PB_NEW(PbString) vxaAdminRexecClientReceive(VxaAdminRexecClient* client) {
    return impOf(client).receive();
}

void vxaAdminRexecClientReceiveAddAlertable(VxaAdminRexecClient* client, PbAlertable* alertable) {
    pbAlertAddAlertable(impOf(client).receiveAlert, alertable);
}

void vxaAdminRexecClientReceiveDelAlertable(VxaAdminRexecClient* client, PbAlertable* alertable) {
    pbAlertDelAlertable(impOf(client).receiveAlert, alertable);
}

PB_NEW(PbString) vxaAdminRexecClientBlockReceive(VxaAdminRexecClient* client, PbSignal* abortSignal) {
    return impOf(client).blockReceive(abortSignal);
}

bool vxaAdminRexecClientWrite(VxaAdminRexecClient* client, PbBuffer* data) {
    PB_ASSERT_AS(data && pbBufferLength(data) > 0, "data && pbBufferLength( data ) > 0");
    return impOf(client).write(data);
}

void vxaAdminRexecClientTerminate(VxaAdminRexecClient* client) {
    impOf(client).terminate();
}
