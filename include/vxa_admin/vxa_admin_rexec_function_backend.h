/// The kinds of job that IPC clients can run in this process. The module has "packageInstall" and "systemUpdate".
#pragma once

#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_rexec_function_peer.h>

/// Starts a job, or gives null. It runs on a worker. The parameters are a client's, and may be null.
typedef PB_NEW(VxaAdminRexecFunctionPeer) (*VxaAdminRexecFunctionBackendFunc)(PbObj* closure, PbStore* parameters);

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRexecFunctionBackend, vxaAdminRexecFunctionBackend);

/// Offers the kind until the result is released. The name must be free. The closure may be null.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionBackend) vxaAdminRexecFunctionBackendCreate(
    PbString* functionName, VxaAdminRexecFunctionBackendFunc createPeerFunc, PbObj* closure);
/// The length -1 means up to the NUL.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionBackend) vxaAdminRexecFunctionBackendCreateCstr(
    const char* functionName, int64_t length, VxaAdminRexecFunctionBackendFunc createPeerFunc, PbObj* closure);

/// Null for an unknown name, and when the backend starts no job.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionPeer) vxaAdmin___RexecFunctionBackendTryCreatePeer(PbString* functionName,
                                                                                             PbStore* parameters);
