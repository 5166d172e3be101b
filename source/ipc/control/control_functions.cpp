// The IPC functions through which clients use controllables. A request that they refuse stays unanswered, which the
// client sees as a failure.

#include <ipc/ipc_control_notify_flags.h>
#include <pb/pb_buffer.h>
#include <pb/pb_name.h>
#include <ipc/cxx/functions.hpp>

#include "base/components.hpp"
#include "control/control_server_session.hpp"
#include "control/controllable_request.hpp"

namespace {

/// Of one connection. Each lives until it is stopped, so a client could otherwise open them without end.
constexpr int64_t maxSessions = 100;

struct StartArguments {
    Ref<PbIdentifier> session;
    Ref<PbIdentifier> controllable;
};

std::optional<StartArguments> decodeStart(PbDecoder* payload) {
    int64_t version;
    StartArguments arguments;
    const bool valid = pbDecoderTryDecodeInt(payload, &version) && version == 0 &&
                       pbDecoderTryDecodeIdentifier(payload, arguments.session.slot()) &&
                       pbDecoderTryDecodeIdentifier(payload, arguments.controllable.slot()) &&
                       pbDecoderRemaining(payload) == 0;
    return valid ? std::optional(arguments) : std::nullopt;
}

void start(PbObj*, IpcServerRequest* request) {
    const Ref connection = ipcServerRequestSession(request);
    const tr::Stream trace("IPC_CONTROL_SERVER_SESSION");
    ipcServerRequestTraceCompleteAnchor(request, trace.anchor(TR_ANCHOR_SERVES));
    ipcServerSessionTraceCompleteAnchor(connection, trace.anchor(TR_ANCHOR_USES));

    const std::optional arguments = decodeStart(ipc::payloadDecoder(request));
    if (!arguments) {
        return trace.failure("[ipc___ControlServerSessionHandleStart()] Request malformed.");
    }
    trace.property("ipcControlSessionIdentifier", "%o", arguments->session);
    trace.property("ipcControllableIdentifier", "%o", arguments->controllable);

    const Ref controllable = ipc::ControllableImp::find(arguments->controllable);
    if (!controllable) {
        return trace.failure("[ipc___ControlServerSessionHandleStart()] ipc___ControllableTableLookup(): null");
    }
    controllable->trace.complete(trace.anchor());
    const Ref backend = controllable->backend();
    if (!backend) {
        return trace.failure("[ipc___ControlServerSessionHandleStart()] ipc___ControllableImpBackend(): null");
    }
    if (Ref(ipcControlServerSessionFind(connection, arguments->session))) {
        return trace.failure("[ipc___ControlServerSessionHandleStart()] pbDictHasIdentifierKey(): true");
    }
    if (ipc::controlSessionCount(connection) >= maxSessions) {
        return trace.failure("[ipc___ControlServerSessionHandleStart()] Too many control sessions.");
    }
    const Ref client = pb::make<IpcControllableSession>(arguments->session, connection);
    if (!controllable->addSession(client)) {
        return trace.failure("[ipc___ControlServerSessionHandleStart()] ipc___ControllableImpSessionRegister(): false");
    }
    pb::make<IpcControlServerSession>(trace, controllable, backend, client)->start();

    const Ref answer = pbEncoderCreate();
    pbEncoderEncodeString(answer, controllable->protocolName);
    pbEncoderEncodeString(answer, Ref(ipcControllableFeaturesToString(controllable->features)));
    ipc::respond(request, answer);
}

void setNotify(IpcControlServerSession& session, IpcServerRequest* request, PbDecoder* rest) {
    Ref<PbString> text;
    if (!pbDecoderTryDecodeString(rest, text.slot()) || pbDecoderRemaining(rest) != 0) {
        return session.trace.failure("[ipc___ControlServerSessionHandleSetNotify()] Request malformed.");
    }
    const int64_t flags = ipcControlNotifyFlagsFromString(text);
    session.trace.text("[ipc___ControlServerSessionHandleSetNotify()] %~s", ipcControlNotifyFlagsToString(flags));
    session.setNotify(flags, request);
}

void state(IpcControlServerSession& session, IpcServerRequest* request, PbDecoder* rest) {
    if (pbDecoderRemaining(rest) != 0) {
        return session.trace.failure("[ipc___ControlServerSessionHandleState()] Request malformed.");
    }
    if (!session.controllable->has(IPC_CONTROLLABLE_FEATURE_STATE)) {
        return session.trace.failure(
            "[ipc___ControlServerSessionHandleState()] IPC_CONTROLLABLE_FEATURE_STATE not supported.");
    }
    session.trace.text("[ipc___ControlServerSessionHandleState()]");
    ipc::respond(request, session.controllable->snapshot().state);
}

void terminate(IpcControlServerSession& session, IpcServerRequest* request, PbDecoder* rest) {
    if (pbDecoderRemaining(rest) != 0) {
        return session.trace.failure("[ipc___ControlServerSessionHandleTerminate()] Request malformed.");
    }
    if (!session.controllable->has(IPC_CONTROLLABLE_FEATURE_TERMINATE)) {
        return session.trace.failure(
            "[ipc___ControlServerSessionHandleTerminate()] IPC_CONTROLLABLE_FEATURE_TERMINATE not supported.");
    }
    session.trace.text("[ipc___ControlServerSessionHandleTerminate()]");
    session.controllable->setTerminating();
    ipcServerRequestRespond(request, true, nullptr);
}

void forward(IpcControlServerSession& session, IpcServerRequest* request, PbDecoder* rest) {
    Ref<PbString> name;
    Ref body = pbBufferCreate();
    if (!pbDecoderTryDecodeString(rest, name.slot()) || !pbNameOk(name, true) ||
        !pbDecoderTryRead(rest, body.slot(), pbDecoderRemaining(rest))) {
        return session.trace.failure("[ipc___ControlServerSessionHandleRequest()] Request malformed.");
    }
    if (!session.controllable->has(IPC_CONTROLLABLE_FEATURE_REQUEST)) {
        return session.trace.failure(
            "[ipc___ControlServerSessionHandleRequest()] IPC_CONTROLLABLE_FEATURE_REQUEST not supported.");
    }
    session.trace.text("[ipc___ControlServerSessionHandleRequest()] %s", name);
    session.controllable->deliver(pb::make<IpcControllableRequest>(session.client, request, name, body));
}

void stop(IpcControlServerSession& session, IpcServerRequest* request, PbDecoder* rest) {
    if (pbDecoderRemaining(rest) != 0) {
        return session.trace.failure("[ipc___ControlServerSessionHandleStop()] Request malformed.");
    }
    session.stop();
    ipcServerRequestRespond(request, true, nullptr);
}

/// For a function whose payload starts with the identifier of an open control session.
template <auto handle>
void inSession(PbObj*, IpcServerRequest* request) {
    const Ref payload = ipc::payloadDecoder(request);
    Ref<PbIdentifier> identifier;
    if (!pbDecoderTryDecodeIdentifier(payload, identifier.slot())) {
        return;
    }
    if (const Ref session = ipcControlServerSessionFind(Ref(ipcServerRequestSession(request)), identifier)) {
        ipcServerRequestTraceCompleteAnchor(request, session->trace.anchor(TR_ANCHOR_ANSWERS));
        handle(*session, request, payload);
    }
}

constexpr ipc::Function functions[] = {
    {"ipcControlStart", start},
    {"ipcControlSetNotify", inSession<setNotify>},
    {"ipcControlState", inSession<state>},
    {"ipcControlTerminate", inSession<terminate>},
    {"ipcControlRequest", inSession<forward>},
    {"ipcControlStop", inSession<stop>, IPC___FUNCTION_FLAG_RELIEVES_SESSION},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(ipc___ControlFunctions, registered);
