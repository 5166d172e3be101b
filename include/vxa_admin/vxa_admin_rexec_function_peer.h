/// A job of any kind, as remote execution drives it: an object, and ten functions that get it as their first argument.
#pragma once

#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>
#include <vxa_admin/vxa_admin_module.h>

typedef void (*VxaAdminRexecFunctionPeerAnchorFunc)(PbObj* backend, TrAnchor* anchor);
typedef bool (*VxaAdminRexecFunctionPeerEndFunc)(PbObj* backend);
typedef int64_t (*VxaAdminRexecFunctionPeerEndResultFunc)(PbObj* backend);
typedef void (*VxaAdminRexecFunctionPeerSignalableFunc)(PbObj* backend, PbSignalable* signalable);
typedef PB_NEW(PbString) (*VxaAdminRexecFunctionPeerOutputFunc)(PbObj* backend);
typedef void (*VxaAdminRexecFunctionPeerAlertableFunc)(PbObj* backend, PbAlertable* alertable);
typedef bool (*VxaAdminRexecFunctionPeerWriteFunc)(PbObj* backend, PbBuffer* data);
typedef void (*VxaAdminRexecFunctionPeerAbortFunc)(PbObj* backend);

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRexecFunctionPeer, vxaAdminRexecFunctionPeer);

/// Every function is required, and may be called on any thread.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionPeer) vxaAdminRexecFunctionPeerCreate(
    PbObj* backend, VxaAdminRexecFunctionPeerAnchorFunc traceCompleteAnchorFunc,
    VxaAdminRexecFunctionPeerEndFunc endFunc, VxaAdminRexecFunctionPeerEndResultFunc endResultFunc,
    VxaAdminRexecFunctionPeerSignalableFunc endAddSignalableFunc,
    VxaAdminRexecFunctionPeerSignalableFunc endDelSignalableFunc, VxaAdminRexecFunctionPeerOutputFunc outputFunc,
    VxaAdminRexecFunctionPeerAlertableFunc outputAddAlertableFunc,
    VxaAdminRexecFunctionPeerAlertableFunc outputDelAlertableFunc, VxaAdminRexecFunctionPeerWriteFunc writeFunc,
    VxaAdminRexecFunctionPeerAbortFunc abortFunc);
VXA_ADMIN_API PB_NEW(PbObj) vxaAdminRexecFunctionPeerBackend(VxaAdminRexecFunctionPeer* peer);
VXA_ADMIN_API void vxaAdminRexecFunctionPeerTraceCompleteAnchor(VxaAdminRexecFunctionPeer* peer, TrAnchor* anchor);

/// At the end, all output is queued and the result is final.
VXA_ADMIN_API bool vxaAdminRexecFunctionPeerEnd(VxaAdminRexecFunctionPeer* peer);
VXA_ADMIN_API int64_t vxaAdminRexecFunctionPeerEndResult(VxaAdminRexecFunctionPeer* peer);
VXA_ADMIN_API void vxaAdminRexecFunctionPeerEndAddSignalable(VxaAdminRexecFunctionPeer* peer, PbSignalable* signalable);
VXA_ADMIN_API void vxaAdminRexecFunctionPeerEndDelSignalable(VxaAdminRexecFunctionPeer* peer, PbSignalable* signalable);

/// Takes the oldest line, or gives null. The alert is set while lines are queued.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecFunctionPeerOutput(VxaAdminRexecFunctionPeer* peer);
VXA_ADMIN_API void vxaAdminRexecFunctionPeerOutputAddAlertable(VxaAdminRexecFunctionPeer* peer, PbAlertable* alertable);
VXA_ADMIN_API void vxaAdminRexecFunctionPeerOutputDelAlertable(VxaAdminRexecFunctionPeer* peer, PbAlertable* alertable);

/// Whether the job has accepted the data.
VXA_ADMIN_API bool vxaAdminRexecFunctionPeerWrite(VxaAdminRexecFunctionPeer* peer, PbBuffer* data);
/// Asks the job to abort.
VXA_ADMIN_API void vxaAdminRexecFunctionPeerOutputAbort(VxaAdminRexecFunctionPeer* peer);
