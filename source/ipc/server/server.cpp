#include <ipc/ipc_server.h>

#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/process.hpp>

#include "base/components.hpp"
#include "base/handle.hpp"
#include "server/listener.hpp"
#include "server/server_session.hpp"

namespace ipc {
namespace {

constexpr int64_t retryDelayMs = 10000;

class ServerImp : public pb::Object<ServerImp> {
public:
    static constexpr char sortName[] = "IPC___SERVER_IMP";

    ServerImp(IpcServerOptions* options, TrAnchor* anchor) : trace("IPC_SERVER", anchor), options_(options) {
        PB_ASSERT(options);
        csStatusReporterSetUp(reporter_, false);
    }

    void start() {
        process_ = pb::process<&ServerImp::run>(this, "ipc___ServerImpProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);
        alertable_ = pbAlertableCreateWithProcess(process_);
        retryTimer_ = pbTimerCreateWithProcess(process_);
        pbProcessSchedule(process_);
    }

    /// The port is free when this returns.
    void halt() {
        const pb::MonitorGuard guard(monitor_);
        pbProcessHalt(process_);
        trace.text("[ipc___ServerImpHalt()]");
        listener_.close();
        stopWatchingStack();
        pbSignalAssert(halted_);
        pb::assertAndRenew(update_);
    }

    Ref<CsStatus> status() const { return csStatusReporterStatus(reporter_); }

    Ref<IpcServerOptions> options() const {
        const pb::MonitorGuard guard(monitor_);
        return options_;
    }

    void setOptions(Ref<IpcServerOptions> options) {
        PB_ASSERT(options);
        const pb::MonitorGuard guard(monitor_);
        std::swap(options_, options);
        pb::assertAndRenew(update_);
        pbProcessSchedule(process_);
    }

    bool up() const {
        const pb::MonitorGuard guard(monitor_);
        return up_;
    }

    Ref<PbSignal> updateSignal() const {
        const pb::MonitorGuard guard(monitor_);
        return update_;
    }

    const tr::Stream trace;

private:
    void run() {
        const pb::MonitorGuard guard(monitor_);
        if (pbSignalAsserted(halted_)) {
            return;
        }
        applyOptions();
        followSetup();
        followAddress();
        listener_.ensureOpen(setup_);
        listener_.acceptBatch([this](Connection connection) { serve(std::move(connection)); }, alertable_, signalable_);
        reportState();
    }

    void applyOptions() {
        if (appliedOptions_ != options_) {
            appliedOptions_ = options_;
            trace.configuration(ipcServerOptionsStore(appliedOptions_, false));
            observers_.configure(connectionOptions(appliedOptions_));
        }
    }

    void followSetup() {
        Listener::Setup setup{ipcServerOptionsTransport(appliedOptions_), ipcServerOptionsPort(appliedOptions_),
                              observers_.resolve(signalable_, trace)};
        if (setup.transport == IPC_TRANSPORT_TCP) {
            setup.stacks.ins = nullptr;
        }
        if (setup != setup_) {
            listener_.close();
            stopWatchingStack();
            setup_ = std::move(setup);
        }
    }

    void followAddress() {
        Ref<InAddress> address;
        if (setup_.stacks.in) {
            inStackUpdateAddSignalable(setup_.stacks.in, signalable_);
            address = inStackAddress(setup_.stacks.in);
        }
        if (!pb::equal(address, address_)) {
            listener_.close();
            address_ = address;
            trace.text("[ipc___ServerImpProcessFunc()] inAddress: %o", address_);
        }
    }

    void stopWatchingStack() {
        if (setup_.stacks.in) {
            inStackUpdateDelSignalable(setup_.stacks.in, signalable_);
        }
    }

    void serve(Connection connection) {
        const Ref channel = createPulledChannel(std::move(connection), ipcServerOptionsMaxFrameSize(appliedOptions_),
                                                trace.anchor(TR_ANCHOR_ENTRY));
        startServerSession(channel, appliedOptions_, halted_, trace.anchor(TR_ANCHOR_ENTRY));
    }

    void reportState() {
        if (up_ != listener_.isOpen()) {
            up_ = listener_.isOpen();
            csStatusReporterSetUp(reporter_, up_);
            trace.text("[ipc___ServerImpProcessFunc()] up: %b", up_);
            pb::assertAndRenew(update_);
        }
        if (up_) {
            trace.recovered();
        } else {
            trace.text("[ipc___ServerImpProcessFunc()] Starting timer: %i ms", retryDelayMs);
            pbTimerSchedule(retryTimer_, retryDelayMs);
        }
    }

    const Ref<CsStatusReporter> reporter_ = csStatusReporterCreate(trace.anchor());
    const Ref<PbSignal> halted_ = pbSignalCreate();  ///< All that the sessions know of their server.
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
    Ref<PbTimer> retryTimer_;

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Ref<PbSignal> update_ = pbSignalCreate();
    Ref<IpcServerOptions> options_;
    Ref<IpcServerOptions> appliedOptions_;
    StackObservers observers_;
    Listener::Setup setup_;
    Ref<InAddress> address_;
    Listener listener_{trace};
    bool up_ = false;
};

}  // namespace
}  // namespace ipc

struct IpcServer : ipc::Handle<IpcServer, ipc::ServerImp> {
    using Handle::Handle;
};
PB_DEFINE_CLASS(IpcServer, ipcServer, IPC_SERVER);

namespace {

constinit cs::SortBackend<IpcServer, ipcServerCreate, ipcServerOptions, ipcServerSetOptions, ipcServerOptionsRestore,
                          ipcServerOptionsStore, ipcServerTraceCompleteAnchor, ipcServerCsStatus>
    backend;

}  // namespace

PB_DEFINE_COMPONENT(ipc___ServerCs, backend);

PB_NEW(IpcServer) ipcServerCreate(IpcServerOptions* options, TrAnchor* anchor) {
    return pb::make<IpcServer>(options, anchor);
}

void ipcServerTraceCompleteAnchor(IpcServer* server, TrAnchor* anchor) {
    impOf(server).trace.complete(anchor);
}

PB_NEW(IpcServerOptions) ipcServerOptions(IpcServer* server) {
    return impOf(server).options();
}

void ipcServerSetOptions(IpcServer* server, IpcServerOptions* options) {
    impOf(server).setOptions(options);
}

bool ipcServerUp(IpcServer* server) {
    return impOf(server).up();
}

PB_NEW(CsStatus) ipcServerCsStatus(IpcServer* server) {
    return impOf(server).status();
}

void ipcServerUpdateAddSignalable(IpcServer* server, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(server).updateSignal(), signalable);
}

void ipcServerUpdateDelSignalable(IpcServer* server, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(server).updateSignal(), signalable);
}
