#include "rexec/server_channel.hpp"

#include <vxa_admin/vxa_admin_rexec_function_backend.h>
#include <vxa_admin/vxa_admin_rexec_read_result.h>
#include <ipc/cxx/functions.hpp>

namespace vxa_admin {
namespace {

/// Null while a running job has nothing to tell.
Ref<VxaAdminRexecReadResult> takeNews(VxaAdminRexecFunctionPeer* peer) {
    const bool ended = vxaAdminRexecFunctionPeerEnd(peer);  // first, or the exit value could overtake the last lines
    Ref lines = pbVectorCreate();
    while (const Ref line = vxaAdminRexecFunctionPeerOutput(peer)) {
        pbVectorAppendString(lines.slot(), line);
    }
    if (pbVectorLength(lines) > 0) {
        return vxaAdminRexecReadResultCreateFromOutput(lines);
    }
    return ended ? vxaAdminRexecReadResultCreateFromExitValue(vxaAdminRexecFunctionPeerEndResult(peer)) : nullptr;
}

}  // namespace

Ref<RexecServerChannel> RexecServerChannel::tryStart(VxaAdminRexecOptions* options, TrAnchor* anchor) {
    tr::Stream trace(sortName, anchor);
    trace.configuration(vxaAdminRexecOptionsStore(options, false));

    const Ref command = vxaAdminRexecOptionsCommand(options);
    const Ref parameters = vxaAdminRexecOptionsParameters(options);
    const Ref peer = vxaAdmin___RexecFunctionBackendTryCreatePeer(command, parameters);
    if (!peer) {
        trace.failure("vxaAdmin___RexecFunctionBackendTryCreatePeer( %s ) failed", command);
        return nullptr;
    }

    Ref channel = pb::make<RexecServerChannel>(std::move(trace), peer, vxaAdminRexecOptionsRequestTimeout(options));
    channel->process_ = pb::process<&RexecServerChannel::run>(channel, "vxaAdmin___RexecServerChannelProcessFunc");
    channel->signalable_ = pbSignalableCreateWithProcess(channel->process_);
    channel->timer_ = pbTimerCreateWithProcess(channel->process_);
    vxaAdminRexecFunctionPeerEndAddSignalable(peer, channel->signalable_);
    return channel;
}

void RexecServerChannel::read(IpcServerRequest* request) {
    const pb::LockGuard guard(&lock_);
    pendingReads_.emplace_back(request);
    pbProcessSchedule(process_);
}

void RexecServerChannel::halt() {
    trace_.text("[vxaAdmin___RexecServerChannelHalt()]");
    const bool haltedBefore = halted_.exchange(true);
    PB_ASSERT_AS(!haltedBefore, "!chan->intHalt");
    pbProcessSchedule(process_);
}

void RexecServerChannel::run() {
    const bool halted = halted_;
    while (currentRead_ || beginNextRead()) {
        if (!halted && mustHoldRead()) {
            return;
        }
        answerRead();
    }
    if (halted) {
        pbProcessHalt(process_);
        vxaAdminRexecFunctionPeerEndDelSignalable(peer_, signalable_);
        peer_ = nullptr;
    }
}

bool RexecServerChannel::beginNextRead() {
    pb::LockGuard guard(&lock_);
    if (pendingReads_.empty()) {
        return false;
    }
    currentRead_ = std::move(pendingReads_.front());
    pendingReads_.pop_front();
    guard.leave();

    if (requestTimeout_ > 0) {
        pbTimerScheduleCapped(timer_, requestTimeout_);
    }
    ipcServerSessionEndAddSignalable(Ref(ipcServerRequestSession(currentRead_)), signalable_);
    return true;
}

/// A read keeps its session alive, and with it this channel, so it must not outlast the connection.
bool RexecServerChannel::mustHoldRead() const {
    return pbTimerScheduled(timer_) && !vxaAdminRexecFunctionPeerEnd(peer_) &&
           !ipcServerSessionEnd(Ref(ipcServerRequestSession(currentRead_)));
}

void RexecServerChannel::answerRead() {
    const Ref request = std::exchange(currentRead_, nullptr);
    pbTimerUnschedule(timer_);
    ipcServerSessionEndDelSignalable(Ref(ipcServerRequestSession(request)), signalable_);

    if (const Ref news = takeNews(peer_)) {
        ipc::respond(request, Ref(vxaAdminRexecReadResultStore(news)));
    } else {
        ipcServerRequestRespond(request, true, nullptr);
    }
}

}  // namespace vxa_admin
