/// An open control session, for modules whose own IPC functions serve a controllable's clients. Any thread may use it.
#pragma once

#include <ipc/ipc_server_session.h>

PB_DECLARE_CLASS(IPC_API, IpcControlServerSession, ipcControlServerSession);

/// Null unless the client of that connection has a control session of that identifier.
IPC_API PB_NEW(IpcControlServerSession) ipcControlServerSessionFind(IpcServerSession* serverSession,
                                                                    PbIdentifier* identifier);
IPC_API void ipcControlServerSessionTraceCompleteAnchor(IpcControlServerSession* session, TrAnchor* anchor);

IPC_API PB_NEW(PbIdentifier) ipcControlServerSessionIdentifier(IpcControlServerSession* session);
IPC_API PB_NEW(IpcServerSession) ipcControlServerSessionServerSession(IpcControlServerSession* session);
IPC_API PB_NEW(PbIdentifier) ipcControlServerSessionControllableIdentifier(IpcControlServerSession* session);
IPC_API PB_NEW(PbString) ipcControlServerSessionControllableProtocolName(IpcControlServerSession* session);

/// These three give null once the controllable has been halted; the last one also for a backend of another sort.
IPC_API PB_NEW(PbObj) ipcControlServerSessionControllableBackend(IpcControlServerSession* session);
IPC_API PbSort* ipcControlServerSessionControllableBackendSort(IpcControlServerSession* session);
IPC_API PB_NEW(PbObj) ipcControlServerSessionControllableBackendWithRequiredSort(IpcControlServerSession* session,
                                                                                 PbSort* sort);

/// The client has stopped the session, or its connection has ended. The controllable's end does not end it.
IPC_API bool ipcControlServerSessionEnd(IpcControlServerSession* session);
IPC_API void ipcControlServerSessionEndAddSignalable(IpcControlServerSession* session, PbSignalable* signalable);
IPC_API void ipcControlServerSessionEndDelSignalable(IpcControlServerSession* session, PbSignalable* signalable);
