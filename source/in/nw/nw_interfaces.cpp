#include <in/in_nw_interfaces.h>

#include <pb/pb_vector.h>
#include <pb/cxx/string.hpp>

#include <map>

#include "base/components.hpp"
#include "nw/nw_interface_imp.hpp"

namespace {

constexpr int64_t refreshIntervalMs = 5000;

void in___NwInterfacesProcessFunc(PbObj* argument);

struct Table {
    const tr::Stream trace{"IN_NW_INTERFACES"};
    const Ref<PbMonitor> monitor = pbMonitorCreate();
    const Ref<PbProcess> process = pb___ProcessCreate(PB_PROCESS_PRIORITY_LOW, in___NwInterfacesProcessFunc, nullptr,
                                                      "in___NwInterfacesProcessFunc");
    const Ref<PbSignalable> signalable = pbSignalableCreateWithProcess(process);
    const Ref<PbTimer> refreshTimer = pbTimerCreateWithProcess(process);

    Ref<PbSignal> updated = pbSignalCreate();
    std::map<Ref<PbString>, Ref<InNwInterface>, pb::ObjectOrder> interfaces;

    void run() {
        const pb::MonitorGuard guard(monitor);
        bool changed = prune();
        if (!pbTimerScheduled(refreshTimer)) {
            changed |= refresh();
            pbTimerSchedule(refreshTimer, refreshIntervalMs);
        }
        if (changed) {
            pb::assertAndRenew(updated);
        }
    }

    /// Drops the interfaces that have ended and goes on watching the others. True if any was dropped.
    bool prune() {
        return std::erase_if(interfaces, [&](const auto& entry) {
                   inNwInterfaceUpdateAddSignalable(entry.second, signalable);
                   return inNwInterfaceStateEnd(Ref(inNwInterfaceState(entry.second)));
               }) > 0;
    }

    /// True if an interface was added. One that has vanished first tells its observers, and is pruned after that.
    /// A list that could not be read says nothing of what has vanished.
    bool refresh() {
        const std::optional names = in::linkNames();
        if (!names) {
            return false;
        }
        std::set<Ref<PbString>, pb::ObjectOrder> present;
        for (const std::string& name : *names) {
            present.insert(pb::string(name));
        }
        for (const auto& [identifier, interface] : interfaces) {
            if (present.erase(identifier) == 0) {
                interface->imp->requestEnd();
            }
        }
        for (const Ref<PbString>& identifier : present) {
            const Ref interface = pb::make<InNwInterface>(identifier, trace.anchor(TR_ANCHOR_ENTRY));
            inNwInterfaceUpdateAddSignalable(interface, signalable);
            interfaces.emplace(identifier, interface);
        }
        return !present.empty();
    }
};

constinit pb::State<Table> table;

void in___NwInterfacesProcessFunc(PbObj* argument) {
    PB_ASSERT(!argument);
    table->run();
}

}  // namespace

void in___NwInterfacesStartup() {
    table.start();
    table->run();
}

/// The table stays, empty, for the stacks that are still winding down.
void in___NwInterfacesShutdown() {
    pbProcessHalt(table->process);
    pb___ProcessEndWait(table->process);
    const pb::MonitorGuard guard(table->monitor);
    table->interfaces.clear();
}

void in___NwInterfacesShutdownWait() {
    table.stop();
}

bool in___NwInterfacesWatching() {
    return !pbProcessHalted(table->process);
}

PB_NEW(PbVector) inNwInterfacesVector() {
    const pb::MonitorGuard guard(table->monitor);
    Ref vector = pbVectorCreate();
    for (const auto& [identifier, interface] : table->interfaces) {
        pbVectorAppendObj(vector.slot(), interface.obj());
    }
    return vector;
}

PB_NEW(InNwInterface) inNwInterfacesInterfaceByIdentifier(PbString* identifier) {
    PB_ASSERT(identifier);
    const pb::MonitorGuard guard(table->monitor);
    const auto found = table->interfaces.find(identifier);
    return found != table->interfaces.end() ? found->second : nullptr;
}

void inNwInterfacesUpdateAddSignalable(PbSignalable* signalable) {
    PB_ASSERT(signalable);
    const pb::MonitorGuard guard(table->monitor);
    pbSignalAddSignalable(table->updated, signalable);
}

void inNwInterfacesUpdateDelSignalable(PbSignalable* signalable) {
    PB_ASSERT(signalable);
    const pb::MonitorGuard guard(table->monitor);
    pbSignalDelSignalable(table->updated, signalable);
}
