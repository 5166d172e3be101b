/*
 * Keeps a client's options together with the stacks and filter resolved from them, and lets others
 * wait for a change of either. New options are only stored by the caller's thread. The process
 * then applies them in run(), which also runs again when an observed stack changes, through the
 * signalable handed to the observers. Readers get a copy of the last applied state, taken under
 * the monitor that run() holds while it replaces it.
 */
#include "client/client.hpp"

#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/process.hpp>

#include "base/components.hpp"
#include "base/handle.hpp"

namespace {

class ClientImp : public pb::Object<ClientImp> {
public:
    static constexpr char sortName[] = "IPC___CLIENT_IMP";

    ClientImp(IpcClientOptions* options, TrAnchor* anchor) : trace("IPC_CLIENT", anchor), options_(options) {}

    // The process and its signalable must exist before run(), which hands the signalable to the
    // observers. The direct call applies the first options at once, so the configuration is filled
    // in when start() returns.
    void start() {
        process_ = pb::process<&ClientImp::run>(this, "ipc___ClientImpProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);
        run();
    }

    void halt() {
        trace.text("[ipc___ClientImpHalt()]");
        pbProcessHalt(process_);
    }

    Ref<IpcClientOptions> options() const {
        const pb::MonitorGuard guard(monitor_);
        return options_;
    }

    // The swap leaves the old options in the parameter, which outlives the guard, so they are
    // released after the monitor is left. Until the process has run, configuration() still gives
    // the old options.
    void setOptions(Ref<IpcClientOptions> options) {
        const pb::MonitorGuard guard(monitor_);
        std::swap(options_, options);
        pbProcessSchedule(process_);
    }

    ipc::ClientConfiguration configuration() const {
        const pb::MonitorGuard guard(monitor_);
        return applied_;
    }

    // A change renews the signal, so whoever waits should add its signalable first and read the
    // configuration afterwards. In the other order, a change in between goes unnoticed.
    Ref<PbSignal> updateSignal() const {
        const pb::MonitorGuard guard(monitor_);
        return update_;
    }

    const tr::Stream trace;

private:
    void run() {
        ipc::ClientConfiguration previous;  // released outside the monitor
        const pb::MonitorGuard guard(monitor_);
        // Nothing is applied before the first run, so configure() comes before the first
        // resolve(). Later runs that a stack change causes skip this and only resolve again.
        if (options_ != applied_.options) {
            trace.configuration(ipcClientOptionsStore(options_, false));
            observers_.configure(ipc::connectionOptions(options_));
        }
        previous = std::exchange(applied_, {options_, observers_.resolve(signalable_, trace)});
        // A run that resolves to the same options and stacks wakes nobody.
        if (applied_ != previous) {
            pb::assertAndRenew(update_);
        }
    }

    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Ref<IpcClientOptions> options_;
    ipc::StackObservers observers_;
    ipc::ClientConfiguration applied_;
    Ref<PbSignal> update_ = pbSignalCreate();
};

}  // namespace

struct IpcClient : ipc::Handle<IpcClient, ClientImp> {
    using Handle::Handle;
};
PB_DEFINE_CLASS(IpcClient, ipcClient, IPC_CLIENT);

namespace {

constinit cs::SortBackend<IpcClient, ipcClientCreate, ipcClientOptions, ipcClientSetOptions, ipcClientOptionsRestore,
                          ipcClientOptionsStore, ipcClientTraceCompleteAnchor>
    backend;

}  // namespace

PB_DEFINE_COMPONENT(ipc___ClientCs, backend);

PB_NEW(IpcClient) ipcClientCreate(IpcClientOptions* options, TrAnchor* anchor) {
    PB_ASSERT(options);
    return pb::make<IpcClient>(options, anchor);
}

void ipcClientTraceCompleteAnchor(IpcClient* client, TrAnchor* anchor) {
    impOf(client).trace.complete(anchor);
}

PB_NEW(IpcClientOptions) ipcClientOptions(IpcClient* client) {
    return impOf(client).options();
}

void ipcClientSetOptions(IpcClient* client, IpcClientOptions* options) {
    PB_ASSERT(options);
    impOf(client).setOptions(options);
}

void ipcClientUpdateAddSignalable(IpcClient* client, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(client).updateSignal(), signalable);
}

void ipcClientUpdateDelSignalable(IpcClient* client, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(client).updateSignal(), signalable);
}

void ipc___ClientConfiguration(IpcClient* client, IpcClientOptions** options, InStack** inStack, InsStack** insStack,
                               InQosStack** inQosStack, InFilter** inFilter) {
    // One copy serves all the results, so the options and stacks given out belong together even if
    // the client changes meanwhile.
    const ipc::ClientConfiguration configuration = ipc::configurationOf(client);
    pb::giveOut(options, configuration.options);
    pb::giveOut(inStack, configuration.stacks.in);
    pb::giveOut(insStack, configuration.stacks.ins);
    pb::giveOut(inQosStack, configuration.stacks.qos);
    pb::giveOut(inFilter, configuration.stacks.filter);
}

ipc::ClientConfiguration ipc::configurationOf(IpcClient* client) {
    return impOf(client).configuration();
}
