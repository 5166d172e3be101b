#pragma once

#include <ipc/ipc_server_request.h>
#include <pb/pb_vector.h>
#include <vxa_admin/vxa_admin_rexec_function_peer.h>
#include <vxa_admin/vxa_admin_rexec_options.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <atomic>
#include <deque>

#include "execute/job.hpp"

namespace vxa_admin {

/// One remote job, and the reads that wait for its output. It lives until it is halted.
///
/// Reads are answered in turn. While the job runs, each is held for the whole request time-out, so that lines travel
/// in batches, or until the job has no room for more, the batch counted; after its end they bring the remaining lines,
/// and from then on the exit value. A job of another module's holds what it holds, and its batch as much again, counted
/// with the output of all remote jobs.
class RexecServerChannel : public pb::Object<RexecServerChannel> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___REXEC_SERVER_CHANNEL";

    /// Null unless a backend starts the job.
    static Ref<RexecServerChannel> tryStart(VxaAdminRexecOptions* options, TrAnchor* anchor);

    RexecServerChannel(tr::Stream trace, VxaAdminRexecFunctionPeer* peer, int64_t requestTimeout,
                       Ref<OutputBound> bound)
        : trace_(std::move(trace)), peer_(peer), requestTimeout_(requestTimeout), bound_(std::move(bound)) {}

    const tr::Stream& trace() const { return trace_; }

    void read(IpcServerRequest* request);
    bool write(PbBuffer* data) const { return vxaAdminRexecFunctionPeerWrite(peer_, data); }
    /// Answers the waiting reads and releases the job. Nothing may be called afterwards.
    void halt();

private:
    void run();
    bool beginNextRead();
    bool mustHoldRead();
    bool gatherOutput();
    void answerRead();

    const tr::Stream trace_;
    Ref<VxaAdminRexecFunctionPeer> peer_;
    const int64_t requestTimeout_;
    const Ref<OutputBound> bound_;
    std::atomic<bool> halted_ = false;

    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
    Ref<PbTimer> timer_;
    // The process's own.
    Ref<IpcServerRequest> currentRead_;
    Ref<PbVector> batch_ = pbVectorCreate();  ///< The lines for the current read.
    int64_t batchSize_ = 0;                   ///< Their `heldSize`, which the bound counts.

    pb::Lock lock_;
    std::deque<Ref<IpcServerRequest>> pendingReads_;
};

}  // namespace vxa_admin
