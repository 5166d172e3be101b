/// Runs one job on the server of an IPC session, and follows its output. Any thread may use it, but the functions that
/// block must not be called on a worker.
///
/// It goes on asking the server until it is terminated or released, so do either soon after the end.
#pragma once

#include <ipc/ipc_client_session.h>
#include <pb/pb_alertable.h>
#include <vxa_admin/vxa_admin_rexec_options.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRexecClient, vxaAdminRexecClient);

/// Starts the job. The anchor may be null.
VXA_ADMIN_API PB_NEW(VxaAdminRexecClient) vxaAdminRexecClientCreate(IpcClientSession* session,
                                                                    VxaAdminRexecOptions* options, TrAnchor* anchor);
VXA_ADMIN_API void vxaAdminRexecClientTraceCompleteAnchor(VxaAdminRexecClient* client, TrAnchor* anchor);

VXA_ADMIN_API PB_NEW(IpcClientSession) vxaAdminRexecClientSession(VxaAdminRexecClient* client);
VXA_ADMIN_API PB_NEW(VxaAdminRexecOptions) vxaAdminRexecClientOptions(VxaAdminRexecClient* client);

/// The exit value has arrived, the termination is complete, or there is an error. Lines may still be waiting.
VXA_ADMIN_API bool vxaAdminRexecClientEnd(VxaAdminRexecClient* client);
VXA_ADMIN_API void vxaAdminRexecClientEndAddSignalable(VxaAdminRexecClient* client, PbSignalable* signalable);
VXA_ADMIN_API void vxaAdminRexecClientEndDelSignalable(VxaAdminRexecClient* client, PbSignalable* signalable);

/// The job could not be started, or a read has failed.
VXA_ADMIN_API bool vxaAdminRexecClientError(VxaAdminRexecClient* client);
VXA_ADMIN_API void vxaAdminRexecClientErrorAddSignalable(VxaAdminRexecClient* client, PbSignalable* signalable);
VXA_ADMIN_API void vxaAdminRexecClientErrorDelSignalable(VxaAdminRexecClient* client, PbSignalable* signalable);

VXA_ADMIN_API bool vxaAdminRexecClientHasExitValue(VxaAdminRexecClient* client);
/// -1 until one has arrived.
VXA_ADMIN_API int64_t vxaAdminRexecClientExitValue(VxaAdminRexecClient* client);

/// Takes the oldest line, or gives null. The alert is set while lines wait. While ten or more do, nothing further is
/// fetched, not even the exit value.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecClientReceive(VxaAdminRexecClient* client);
VXA_ADMIN_API void vxaAdminRexecClientReceiveAddAlertable(VxaAdminRexecClient* client, PbAlertable* alertable);
VXA_ADMIN_API void vxaAdminRexecClientReceiveDelAlertable(VxaAdminRexecClient* client, PbAlertable* alertable);
/// Blocks until there is a line. Null when none waits and the client has ended or the signal, if any, is asserted.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecClientBlockReceive(VxaAdminRexecClient* client, PbSignal* abortSignal);

/// Sends at least one byte to the job, and blocks until the answer or the client's end. False if the answer is a
/// refusal, or the client has failed.
VXA_ADMIN_API bool vxaAdminRexecClientWrite(VxaAdminRexecClient* client, PbBuffer* data);

/// Has the server release the job, which does not stop a command that is running. Releasing the client does the same.
VXA_ADMIN_API void vxaAdminRexecClientTerminate(VxaAdminRexecClient* client);
