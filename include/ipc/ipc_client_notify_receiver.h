/// Collects, without a bound, the notifications that a server sends on one channel of a client session. Several
/// receivers of one channel each get all of them. Any thread may use it.
#pragma once

#include <ipc/ipc_client_session.h>
#include <pb/pb_alertable.h>
#include <pb/pb_identifier.h>

PB_DECLARE_CLASS(IPC_API, IpcClientNotifyReceiver, ipcClientNotifyReceiver);

/// Holds the session. What arrived earlier is gone, so create it before asking for notifications. The anchor may be
/// null.
IPC_API PB_NEW(IpcClientNotifyReceiver) ipcClientNotifyReceiverCreate(IpcClientSession* session, PbIdentifier* channel,
                                                                      TrAnchor* anchor);
IPC_API void ipcClientNotifyReceiverTraceCompleteAnchor(IpcClientNotifyReceiver* receiver, TrAnchor* anchor);

IPC_API PB_NEW(IpcClientSession) ipcClientNotifyReceiverSession(IpcClientNotifyReceiver* receiver);
IPC_API PB_NEW(PbIdentifier) ipcClientNotifyReceiverChannel(IpcClientNotifyReceiver* receiver);

/// Takes the oldest payload; null when there is none.
IPC_API PB_NEW(PbBuffer) ipcClientNotifyReceiverReceive(IpcClientNotifyReceiver* receiver);
/// Fires once, when there is a payload to take.
IPC_API void ipcClientNotifyReceiverReceiveAddAlertable(IpcClientNotifyReceiver* receiver, PbAlertable* alertable);
IPC_API void ipcClientNotifyReceiverReceiveDelAlertable(IpcClientNotifyReceiver* receiver, PbAlertable* alertable);
