// The IPC functions of remote execution. Each payload begins with the name that the client has given its channel.

#include <pb/pb_boxed.h>
#include <ipc/cxx/functions.hpp>
#include <pb/cxx/allowance.hpp>

#include <map>

#include "base/components.hpp"
#include "base/waiting_calls.hpp"
#include "rexec/server_channel.hpp"

namespace vxa_admin {
namespace {

/// Of one session. Each runs a job until it is stopped, so a client could otherwise start them without end.
constexpr size_t maxChannels = 100;
/// What the channels keep of their start requests, a name and parameters of a kilobyte or so each: of one session, as
/// much as the largest start request of a mebibyte, and of all sessions, sixteen times that. Every character may be
/// kept, at four bytes, so a start request counts four times its length.
constexpr int64_t maxKeptBytes = 4 * 1024 * 1024;
constexpr int64_t maxKeptBytesInAll = 16 * maxKeptBytes;

constinit pb::Allowance keptBytes{maxKeptBytesInAll};

/// A request, decoded as far as the channel's name.
struct Call {
    IpcServerRequest* request;
    tr::Stream trace;
    Ref<PbDecoder> decoder;
    Ref<PbString> channelName = nullptr;

    void answer(bool success) const { ipcServerRequestRespond(request, success, nullptr); }

    void refuse(const char* reason) const {
        trace.failure(reason);
        answer(false);
    }
};

/// The channels of one session. That handles its requests one at a time, on its process or on the thread of its
/// waiting calls, so there is nothing to lock.
class Server : public pb::Object<Server> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___REXEC_SERVER";

    ~Server() {
        for (const auto& [name, started] : channels_) {
            started.channel->halt();
        }
    }

    void handle(IpcServerRequest* request, const char* traceName, void (Server::*operation)(const Call&)) {
        Call call{request, tr::Stream(traceName, trace_.anchor()), ipc::payloadDecoder(request)};
        ipcServerRequestTraceCompleteAnchor(request, call.trace.anchor());
        if (!pbDecoderTryDecodeString(call.decoder, call.channelName.slot())) {
            return call.refuse("pbDecoderTryDecodeString(): false");
        }
        call.trace.text("channel: %s", call.channelName);
        (this->*operation)(call);
    }

    void start(const Call& call) {
        if (channels_.contains(call.channelName)) {
            return call.refuse("Channel already in use.");
        }
        if (channels_.size() >= maxChannels) {
            return call.refuse("Too many channels in use.");
        }
        Ref<PbStore> store;
        if (!pbDecoderTryDecodeStore(call.decoder, store.slot())) {
            return call.refuse("pbDecoderTryDecodeStore(): false");
        }
        const Ref options = vxaAdminRexecOptionsTryRestore(store);
        if (!options) {
            return call.refuse("vxaAdminRexecOptionsTryRestore(): false");
        }
        const int64_t kept = ipcServerRequestPayloadLength(call.request) * static_cast<int64_t>(sizeof(PbChar));
        if (!kept_.tryTake(kept)) {
            return call.refuse("Too many bytes kept by channels.");
        }
        const Ref channel = RexecServerChannel::tryStart(options, call.trace.anchor());
        if (!channel) {
            kept_.giveBack(kept);
            return call.refuse("vxaAdmin___RexecServerChannelTryCreate(): false");
        }
        channel->trace().complete(trace_.anchor());
        channels_.emplace(call.channelName, Started{channel, kept});
        call.answer(true);
    }

    void stop(const Call& call) {
        if (const Ref channel = findOrRefuse(call)) {
            kept_.giveBack(channels_.extract(call.channelName).mapped().keptBytes);
            channel->halt();
            call.answer(true);
        }
    }

    void read(const Call& call) {
        if (const Ref channel = findOrRefuse(call)) {
            channel->read(call.request);
        }
    }

    void write(const Call& call) {
        if (const Ref channel = findOrRefuse(call)) {
            Ref<PbBuffer> data;
            if (!pbDecoderTryDecodeBuffer(call.decoder, data.slot())) {
                return call.refuse("pbDecoderTryDecodeBuffer(): false");
            }
            call.answer(channel->write(data));
        }
    }

private:
    Ref<RexecServerChannel> findOrRefuse(const Call& call) const {
        const auto found = channels_.find(call.channelName);
        if (found == channels_.end()) {
            call.refuse("Channel not found.");
            return nullptr;
        }
        return found->second.channel;
    }

    struct Started {
        Ref<RexecServerChannel> channel;
        int64_t keptBytes;
    };

    const tr::Stream trace_{sortName};
    std::map<Ref<PbString>, Started, pb::ObjectOrder> channels_;
    pb::Share kept_{keptBytes, maxKeptBytes};
};

/// Under which a session keeps its server until its end, when the server goes and halts its channels.
struct SessionKey {
    Ref<PbObj> key = pbBoxedUniqueCreate();
};

constinit pb::State<SessionKey> sessionKey;

Ref<Server> serverOf(IpcServerRequest* request) {
    const Ref session = ipcServerRequestSession(request);
    Ref server = pb::as<Server>(ipcServerSessionKey(session, sessionKey->key));
    if (!server) {
        server = pb::make<Server>();
        ipcServerSessionSetKey(session, sessionKey->key, server.obj());
    }
    return server;
}

void start(PbObj*, IpcServerRequest* request) {
    serverOf(request)->handle(request, "vxaAdmin___RexecServerStart()", &Server::start);
}

void stop(PbObj*, IpcServerRequest* request) {
    serverOf(request)->handle(request, "vxaAdmin___RexecServerStop()", &Server::stop);
}

void read(PbObj*, IpcServerRequest* request) {
    serverOf(request)->handle(request, "vxaAdmin___RexecServerRead()", &Server::read);
}

void write(PbObj*, IpcServerRequest* request) {
    serverOf(request)->handle(request, "vxaAdmin___RexecServerWrite()", &Server::write);
}

/// A job sees what the session's calls before it have changed, such as the host name, and so runs after them.
constexpr ipc::Function functions[] = {
    {"vxaAdminRexecServerStart", inSessionOrder<start>},
    {"vxaAdminRexecServerStop", inSessionOrder<stop>, IPC___FUNCTION_FLAG_RELIEVES_SESSION},
    {"vxaAdminRexecServerRead", inSessionOrder<read>},
    {"vxaAdminRexecServerWrite", inSessionOrder<write>, IPC___FUNCTION_FLAG_RELIEVES_SESSION},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace
}  // namespace vxa_admin

PB_DEFINE_COMPONENT(vxaAdmin___RexecKey, vxa_admin::sessionKey);
PB_DEFINE_COMPONENT(vxaAdmin___RexecFunctions, vxa_admin::registered);
