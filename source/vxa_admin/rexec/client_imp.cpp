#include "rexec/client_imp.hpp"

#include <cry/cry_uuid.h>
#include <pb/pb_store_legacy.h>
#include <vxa_admin/vxa_admin_rexec_read_result.h>
#include <pb/cxx/vector.hpp>
#include <pb/cxx/wait.hpp>

namespace vxa_admin {
namespace {

/// While so many lines wait, further ones stay with the server.
constexpr size_t backlogLimit = 10;

}  // namespace

RexecClientImp::RexecClientImp(IpcClientSession* clientSession, VxaAdminRexecOptions* jobOptions, TrAnchor* anchor)
    : trace("VXA_ADMIN_REXEC_CLIENT", anchor),
      session(clientSession),
      options(jobOptions),
      channelName_(pb::format("%~o", cryUuidCreate())) {}

/// The start is sent from here, so that no write can overtake it.
void RexecClientImp::start() {
    const Ref store = vxaAdminRexecOptionsStore(options, false);
    ipcClientSessionTraceCompleteAnchor(session, trace.anchor());
    trace.configuration(store);
    process_ = pb::process<&RexecClientImp::run>(this, "vxaAdmin___RexecClientImpProcessFunc");
    signalable_ = pbSignalableCreateWithProcess(process_);

    const Ref payload = beginPayload();
    pbEncoderEncodeStore(payload, store);
    const pb::MonitorGuard guard(monitor_);
    startRequest_ = sendAndWatch("vxaAdminRexecServerStart", payload);
}

void RexecClientImp::terminate() {
    const pb::MonitorGuard guard(monitor_);
    if (!std::exchange(terminated_, true)) {
        trace.text("[vxaAdmin___RexecClientImpTerminate()]");
        pbProcessSchedule(process_);
    }
}

std::optional<int64_t> RexecClientImp::exitValue() const {
    const pb::MonitorGuard guard(monitor_);
    return exitValue_;
}

Ref<PbString> RexecClientImp::receive() {
    const pb::MonitorGuard guard(monitor_);
    if (lines_.empty()) {
        return nullptr;
    }
    Ref line = std::move(lines_.front());
    lines_.pop_front();
    if (lines_.empty()) {
        pbAlertUnset(receiveAlert);
    }
    if (lines_.size() < backlogLimit) {
        pbProcessSchedule(process_);
    }
    return line;
}

Ref<PbString> RexecClientImp::blockReceive(PbSignal* abortSignal) {
    while (true) {
        const Ref woken = pbSignalCreate();
        const Ref alertable = pbAlertableCreateWithSignal(woken);
        pbAlertAddAlertable(receiveAlert, alertable);
        pb::waitForAny({woken, end, abortSignal});
        pbAlertDelAlertable(receiveAlert, alertable);

        const bool over = pbSignalAsserted(end) || (abortSignal && pbSignalAsserted(abortSignal));
        if (Ref line = receive(); line || over) {
            return line;
        }
        // Another thread has taken the line that woke this one.
    }
}

bool RexecClientImp::write(PbBuffer* data) const {
    const Ref payload = beginPayload();
    pbEncoderEncodeBuffer(payload, data);
    const Ref request = send("vxaAdminRexecServerWrite", payload);
    ipc___ClientRequestEndWait(request, end);
    // The exit value can overtake the answer to the last write, but a client that has failed has delivered nothing.
    return ipcClientRequestEnd(request) ? !ipcClientRequestError(request) : !pbSignalAsserted(error);
}

Ref<PbEncoder> RexecClientImp::beginPayload() const {
    Ref payload = pbEncoderCreate();
    pbEncoderEncodeString(payload, channelName_);
    return payload;
}

Ref<IpcClientRequest> RexecClientImp::send(const char* function, PbEncoder* payload) const {
    return ipcClientRequestCreateCstr(session, function, -1, Ref(pbEncoderBuffer(payload)), trace.anchor());
}

Ref<IpcClientRequest> RexecClientImp::sendAndWatch(const char* function, PbEncoder* payload) const {
    Ref request = send(function, payload);
    ipcClientRequestEndAddSignalable(request, signalable_);
    return request;
}

void RexecClientImp::run() {
    const pb::MonitorGuard guard(monitor_);
    if (!ipcClientRequestEnd(startRequest_)) {
        return;
    }
    if (hasFailed(startRequest_)) {
        failed_ = true;
        return finish();
    }
    if (readRequest_ && ipcClientRequestEnd(readRequest_)) {
        takeAnswer(std::exchange(readRequest_, nullptr));
    }
    if ((terminated_ || failed_) && !stopRequest_) {
        stopRequest_ = sendAndWatch("vxaAdminRexecServerStop", beginPayload());
    }
    if (readRequest_) {
        return;
    }
    if (stopRequest_) {
        if (ipcClientRequestEnd(stopRequest_)) {
            trace.text("[vxaAdmin___RexecClientImpProcessFunc()] ipcClientRequestEnd(): true");
            finish();
        }
    } else if (lines_.size() < backlogLimit) {
        readRequest_ = sendAndWatch("vxaAdminRexecServerRead", beginPayload());
    }
}

bool RexecClientImp::hasFailed(IpcClientRequest* request) const {
    const bool failed = ipcClientRequestError(request);
    if (failed) {
        trace.failure("[vxaAdmin___RexecClientImpProcessFunc()] ipcClientRequestError(): true");
    }
    return failed;
}

void RexecClientImp::takeAnswer(IpcClientRequest* read) {
    if (hasFailed(read)) {
        failed_ = true;
        return;
    }
    const Ref store = pbStoreLegacyBinaryTryDecodeFromBuffer(Ref(ipcClientRequestResponsePayload(read)));
    if (!store) {
        return;
    }
    const Ref result = vxaAdminRexecReadResultRestore(store);
    if (const Ref output = vxaAdminRexecReadResultOutput(result)) {
        for (PbString* line : pb::elements<PbString>(output)) {
            lines_.emplace_back(line);
            pbAlertSet(receiveAlert);
        }
    }
    if (vxaAdminRexecReadResultHasExitValue(result)) {
        exitValue_ = vxaAdminRexecReadResultExitValue(result);
        pbSignalAssert(end);
    }
}

void RexecClientImp::finish() {
    if (failed_) {
        pbSignalAssert(error);  // first, for whoever the end wakes
    }
    pbSignalAssert(end);
    pbProcessHalt(process_);
}

}  // namespace vxa_admin
