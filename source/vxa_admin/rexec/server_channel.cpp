#include "rexec/server_channel.hpp"

#include <vxa_admin/vxa_admin_rexec_function_backend.h>
#include <vxa_admin/vxa_admin_rexec_read_result.h>
#include <ipc/cxx/functions.hpp>

#include "execute/job.hpp"
#include "rexec/peer_output_bound.hpp"

namespace vxa_admin {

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

    OutputBound* const shared = outputBound(peer);
    Ref channel =
        pb::make<RexecServerChannel>(std::move(trace), peer, vxaAdminRexecOptionsRequestTimeout(options),
                                     shared ? Ref(shared) : pb::make<OutputBound>(maxHeldOutput, remoteJobsPool()));
    channel->process_ = pb::process<&RexecServerChannel::run>(channel, "vxaAdmin___RexecServerChannelProcessFunc");
    channel->signalable_ = pbSignalableCreateWithProcess(channel->process_);
    channel->alertable_ = pbAlertableCreateWithProcess(channel->process_);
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
        vxaAdminRexecFunctionPeerOutputDelAlertable(peer_, alertable_);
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

/// A read keeps its session alive, and is counted among the server's held requests, so it must not outlast the
/// connection.
bool RexecServerChannel::mustHoldRead() {
    if (!pbTimerScheduled(timer_) || vxaAdminRexecFunctionPeerEnd(peer_) ||
        ipcServerSessionEnd(Ref(ipcServerRequestSession(currentRead_))) || !gatherOutput()) {
        return false;
    }
    // After the last line was taken, so that it wakes the process at once for one that came meanwhile.
    vxaAdminRexecFunctionPeerOutputAddAlertable(peer_, alertable_);
    return true;
}

/// Takes the job's lines into the batch until it holds half of what the job may: the job makes the next half meanwhile.
/// Whether the batch may take more.
bool RexecServerChannel::gatherOutput() {
    constexpr int64_t maxBatch = maxHeldOutput / 2;
    while (batchSize_ < maxBatch) {
        const Ref line = vxaAdminRexecFunctionPeerOutput(peer_);
        if (!line) {
            break;
        }
        const int64_t size = heldSize(line);
        batchSize_ += size;
        bound_->take(size);
        pbVectorAppendString(batch_.slot(), line);
    }
    return batchSize_ < maxBatch && bound_->hasRoom();
}

void RexecServerChannel::answerRead() {
    const Ref request = std::exchange(currentRead_, nullptr);
    pbTimerUnschedule(timer_);
    ipcServerSessionEndDelSignalable(Ref(ipcServerRequestSession(request)), signalable_);
    vxaAdminRexecFunctionPeerOutputDelAlertable(peer_, alertable_);

    const bool ended = vxaAdminRexecFunctionPeerEnd(peer_);  // first, or the exit value could overtake the last lines
    gatherOutput();
    if (pbVectorLength(batch_) > 0) {
        ipc::respond(request, Ref(vxaAdminRexecReadResultStore(Ref(vxaAdminRexecReadResultCreateFromOutput(batch_)))));
        batch_ = pbVectorCreate();
        // Only once the lines have gone, or the job would make as many again meanwhile.
        bound_->giveBack(std::exchange(batchSize_, 0));
    } else if (ended) {
        const Ref result = vxaAdminRexecReadResultCreateFromExitValue(vxaAdminRexecFunctionPeerEndResult(peer_));
        ipc::respond(request, Ref(vxaAdminRexecReadResultStore(result)));
    } else {
        ipcServerRequestRespond(request, true, nullptr);
    }
}

}  // namespace vxa_admin
