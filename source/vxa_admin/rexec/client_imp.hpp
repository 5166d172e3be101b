#pragma once

#include <ipc/ipc_client_request.h>
#include <pb/pb_encoder.h>
#include <vxa_admin/vxa_admin_rexec_options.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <deque>
#include <optional>

namespace vxa_admin {

/// Sends a start, then one read after another, and at last a stop. It outlives its handle until the stop is answered.
class RexecClientImp : public pb::Object<RexecClientImp> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___REXEC_CLIENT_IMP";

    RexecClientImp(IpcClientSession* clientSession, VxaAdminRexecOptions* jobOptions, TrAnchor* anchor);

    void start();
    void terminate();

    std::optional<int64_t> exitValue() const;
    Ref<PbString> receive();
    Ref<PbString> blockReceive(PbSignal* abortSignal);
    bool write(PbBuffer* data) const;

    const tr::Stream trace;
    const Ref<IpcClientSession> session;
    const Ref<VxaAdminRexecOptions> options;
    const Ref<PbSignal> end = pbSignalCreate();
    const Ref<PbSignal> error = pbSignalCreate();
    const Ref<PbAlert> receiveAlert = pbAlertCreate();

private:
    /// Holds the channel's name, with which every payload begins.
    Ref<PbEncoder> beginPayload() const;
    Ref<IpcClientRequest> send(const char* function, PbEncoder* payload) const;
    /// The end of such a request wakes the process.
    Ref<IpcClientRequest> sendAndWatch(const char* function, PbEncoder* payload) const;

    void run();
    bool hasFailed(IpcClientRequest* request) const;
    void takeAnswer(IpcClientRequest* read);
    void finish();

    const Ref<PbString> channelName_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Ref<IpcClientRequest> startRequest_;
    Ref<IpcClientRequest> readRequest_;
    Ref<IpcClientRequest> stopRequest_;
    std::deque<Ref<PbString>> lines_;
    std::optional<int64_t> exitValue_;
    bool terminated_ = false;
    bool failed_ = false;
};

}  // namespace vxa_admin
