#pragma once

#include <ipc/ipc_server_request.h>
#include <vxa_admin/vxa_admin_rexec_function_peer.h>
#include <vxa_admin/vxa_admin_rexec_options.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>
#include <deque>

namespace vxa_admin {

/// One remote job, and the reads that wait for its output. It lives until it is halted.
///
/// Reads are answered in turn. While the job runs, each is held for the whole request time-out, so that lines travel
/// in batches; after its end they bring the remaining lines, and from then on the exit value.
class RexecServerChannel : public pb::Object<RexecServerChannel> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___REXEC_SERVER_CHANNEL";

    /// Null unless a backend starts the job.
    static Ref<RexecServerChannel> tryStart(VxaAdminRexecOptions* options, TrAnchor* anchor);

    RexecServerChannel(tr::Stream trace, VxaAdminRexecFunctionPeer* peer, int64_t requestTimeout)
        : trace_(std::move(trace)), peer_(peer), requestTimeout_(requestTimeout) {}

    const tr::Stream& trace() const { return trace_; }

    void read(IpcServerRequest* request);
    bool write(PbBuffer* data) const { return vxaAdminRexecFunctionPeerWrite(peer_, data); }
    /// Answers the waiting reads and releases the job. Nothing may be called afterwards.
    void halt();

private:
    void run();
    bool beginNextRead();
    bool mustHoldRead() const;
    void answerRead();

    const tr::Stream trace_;
    Ref<VxaAdminRexecFunctionPeer> peer_;
    const int64_t requestTimeout_;
    std::atomic<bool> halted_ = false;

    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbTimer> timer_;
    Ref<IpcServerRequest> currentRead_;  ///< The process's own.

    pb::Lock lock_;
    std::deque<Ref<IpcServerRequest>> pendingReads_;
};

}  // namespace vxa_admin
