/// What a client session, its requests and its notify receivers ask of each other.
#pragma once

#include <ipc/ipc_client_notify_receiver.h>
#include <ipc/ipc_client_request.h>

/// Numbers the request and sends it, or ends it at once if the session has failed.
void ipc___ClientSessionSend(IpcClientSession* session, IpcClientRequest* request);

/// A success comes with a payload, a failure without. The session calls it once for each request.
void ipc___ClientRequestSetEnd(IpcClientRequest* request, bool success, PbBuffer* optionalPayload);

namespace ipc {

/// The part of a notify receiver that its session holds, as the receiver itself holds the session.
class NotifyQueue;

void subscribe(IpcClientSession* session, NotifyQueue* queue);
void unsubscribe(IpcClientSession* session, NotifyQueue* queue);

/// Queues the payload if the channel is the receiver's.
void offer(NotifyQueue* queue, PbIdentifier* channel, PbBuffer* payload);

}  // namespace ipc
