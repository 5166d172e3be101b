/// Makes an active client session of an access record. Any thread may use it.
///
/// It tries the machine's addresses in turn, the closest to the server's first, and connects from each to the record's
/// address and then to its host. Over TLS it also calls "ipcVersion", to learn whether the server has accepted the
/// client's certificate. It has no time-out of its own, but over TLS each attempt ends with the handshake's, 20 s
/// unless the TLS stack says otherwise; releasing it gives up.
#pragma once

#include <ipc/ipc_access.h>
#include <ipc/ipc_client_session.h>

PB_DECLARE_CLASS(IPC_API, IpcAccessProbe, ipcAccessProbe);

/// The anchor may be null.
IPC_API PB_NEW(IpcAccessProbe) ipcAccessProbeCreate(IpcAccess* access, TrAnchor* anchor);
IPC_API void ipcAccessProbeTraceCompleteAnchor(IpcAccessProbe* probe, TrAnchor* anchor);

/// With a session or with an error.
IPC_API bool ipcAccessProbeEnd(IpcAccessProbe* probe);
IPC_API void ipcAccessProbeEndAddSignalable(IpcAccessProbe* probe, PbSignalable* signalable);
IPC_API void ipcAccessProbeEndDelSignalable(IpcAccessProbe* probe, PbSignalable* signalable);

/// Every attempt has failed, or the record lacks something: the transport, both host and address, or what TLS needs.
IPC_API bool ipcAccessProbeError(IpcAccessProbe* probe);
IPC_API void ipcAccessProbeErrorAddSignalable(IpcAccessProbe* probe, PbSignalable* signalable);
IPC_API void ipcAccessProbeErrorDelSignalable(IpcAccessProbe* probe, PbSignalable* signalable);

/// Null before the end and after an error. The session does not need the probe any more.
IPC_API PB_NEW(IpcClientSession) ipcAccessProbeClientSession(IpcAccessProbe* probe);
IPC_API bool ipcAccessProbeHasClientSession(IpcAccessProbe* probe);
