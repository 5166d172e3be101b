#pragma once

#include <pb/cxx/process.hpp>

#include <vector>

#include "client/client_session.hpp"
#include "client/connector.hpp"
#include "client/open_requests.hpp"
#include "transport/message.hpp"

namespace ipc {

/// A call changes threads as seldom as it can: a lone request is written by the thread that makes it, and the session's
/// process reads the answer straight from the socket and ends the request.
class ClientSessionImp : public pb::Object<ClientSessionImp> {
public:
    static constexpr char sortName[] = "IPC___CLIENT_SESSION_IMP";

    ClientSessionImp(IpcClient* client, TrAnchor* anchor);

    void start();
    void halt();

    Ref<IpcClientOptions> options() const { return connector_.options(); }
    void send(IpcClientRequest* request);
    void subscribe(NotifyQueue* queue);
    void unsubscribe(NotifyQueue* queue);

    const tr::Stream trace;
    const Ref<IpcClient> client;
    const Ref<PbSignal> active = pbSignalCreate();
    const Ref<PbSignal> error = pbSignalCreate();

private:
    void run();
    bool connect();
    void fail();

    // Each is false when the server has broken the protocol.
    bool receive(PbBuffer* message);
    bool receiveResponse(PbBuffer* message);
    bool receiveError(PbBuffer* message);
    bool receiveNotify(PbBuffer* message);

    bool refuse(const char* text) const;
    Ref<IpcClientRequest> takeRequest(int64_t number);

    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
    Connector connector_;

    /// Guards what follows. It is not held while the socket is used, or while a request is ended.
    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    /// Only the process changes it, and so reads it without the monitor.
    Ref<IpcTransportChannel> transport_;
    OpenRequests requests_;
    /// Requests that were made before there was a transport.
    std::vector<EncodedMessage> unsent_;
    std::vector<Ref<NotifyQueue>> subscribers_;
};

}  // namespace ipc
