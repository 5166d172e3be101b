// The IPC function "ipcAccessProbe": it probes the access record that it is sent, and answers with an optional store,
// which is the configuration that worked.

#include <ipc/ipc_access_probe.h>
#include <ipc/ipc_access_probe_result.h>
#include <ipc/cxx/functions.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include "base/components.hpp"

namespace {

/// The options of a probe's session, with the stacks in them described by options of their own.
Ref<IpcAccessProbeResult> describe(IpcClientSession* session) {
    Ref result = ipcAccessProbeResultCreate();
    Ref options = ipcClientSessionOptions(session);

    const Ref networkStack = ipcClientOptionsInStack(options);
    ipcAccessProbeResultSetInOptions(result.slot(), Ref(inStackOptions(networkStack)));
    if (const Ref tlsStack = ipcClientOptionsInsStack(options)) {
        const Ref tlsOptions = insStackOptions(tlsStack);
        const Ref x509Stack = insStackOptionsCryX509Stack(tlsOptions);
        ipcAccessProbeResultSetInsStackOptions(result.slot(), tlsOptions);
        ipcAccessProbeResultSetCryX509StackOptions(result.slot(), Ref(cryX509StackOptions(x509Stack)));
    }

    ipcClientOptionsDelInStack(options.slot());
    ipcClientOptionsDelInsStack(options.slot());
    ipcAccessProbeResultSetClientOptions(result.slot(), options);
    return result;
}

/// One call. Its process keeps it alive until it has answered or given up.
class ProbeCall : public pb::Object<ProbeCall> {
public:
    static constexpr char sortName[] = "IPC___ACCESS_PROBE_IPC";

    explicit ProbeCall(IpcServerRequest* request) : request_(request), caller_(ipcServerRequestSession(request)) {
        ipcServerRequestTraceCompleteAnchor(request, trace_.anchor(TR_ANCHOR_SERVES));
    }

    ~ProbeCall() { ipcServerSessionEndDelSignalable(caller_, signalable_); }

    void start() {
        process_ = pb::process<&ProbeCall::run>(this, "ipc___AccessProbeIpcProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);
        ipcServerSessionEndAddSignalable(caller_, signalable_);
        pbProcessSchedule(process_);
    }

private:
    void run() {
        if (ipcServerSessionEnd(caller_)) {
            return giveUp("[ipc___AccessProbeIpcProcessFunc()] ipcServerSessionEnd(): true");
        }
        if (!probe_) {
            const Ref access = pb::convert(ipc::payloadStore(request_), ipcAccessRestore);
            if (!access) {
                return giveUp("[ipc___AccessProbeIpcProcessFunc()] payload malformed");
            }
            probe_ = ipcAccessProbeCreate(access, trace_.anchor());
            ipcAccessProbeEndAddSignalable(probe_, signalable_);
        }
        if (ipcAccessProbeEnd(probe_)) {
            answer();
            pbProcessHalt(process_);
        }
    }

    void answer() const {
        Ref<PbStore> result;
        if (const Ref session = ipcAccessProbeClientSession(probe_)) {
            result = ipcAccessProbeResultStore(describe(session));
        } else {
            trace_.failure("[ipc___AccessProbeIpcProcessFunc()] ipcAccessProbeClientSession(): NULL");
        }
        const Ref encoder = pbEncoderCreate();
        pbEncoderEncodeOptionalStore(encoder, result);
        ipc::respond(request_, encoder);
    }

    void giveUp(const char* text) const {
        trace_.failure(text);
        pbProcessHalt(process_);
    }

    const tr::Stream trace_{sortName};
    const Ref<IpcServerRequest> request_;
    const Ref<IpcServerSession> caller_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<IpcAccessProbe> probe_;
};

void ipc___AccessProbeIpc(PbObj*, IpcServerRequest* request) {
    pb::make<ProbeCall>(request)->start();
}

constexpr ipc::Function functions[] = {{"ipcAccessProbe", ipc___AccessProbeIpc}};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(ipc___AccessProbeIpc, registered);
