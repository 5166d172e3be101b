#include <pb/pb_process.h>

#include <pb/pb_identifier.h>
#include <pb/pb_name.h>
#include <pb/pb_process_system.h>
#include <pb/pb_signal.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <atomic>
#include <memory>

#include "base/unique.hpp"
#include "exec/exec_list.hpp"
#include "exec/process_recorder.hpp"
#include "exec/process_statistics_db.hpp"
#include "exec/scheduler.hpp"
#include "sys/timestamp.hpp"

/// Whoever turns `extScheduled` on owns the process: it must queue it, with a reference that the last run releases.
/// Only the owner turns `intScheduled` off, and only when a run is still to come, so that no request is lost. Both
/// flags change by exchange, which makes what a thread did before scheduling visible to the run.
struct PbProcess : pb::Object<PbProcess> {
    Ref<PbProcessDomain> domain;
    PbProcessFunc function;
    Ref<PbObj> argument;
    Ref<PbString> name;

    Ref<PbIdentifier> identifier = pbIdentifierCreate();
    Ref<PbSignal> endSignal = pbSignalCreate();
    int64_t fixDomainToken = pb___ProcessDomainToken(domain);
    int64_t threadHint = pb___ProcessDomainTakeThreadHint(domain);
    bool trailOptimization = pbProcessDomainTrailOptimization(domain);
    std::unique_ptr<pb::ProcessRecorder> recorder;

    std::atomic<bool> intScheduled = false;  ///< A request that no run has absorbed yet.
    std::atomic<bool> extScheduled = false;  ///< Queued or running.
    std::atomic<bool> halted = false;
    PbExecListItem intListItem{.owner = pb::obj(this)};
};
PB_DEFINE_CLASS(PbProcess, pbProcess, PB_PROCESS);

namespace {

bool tryOwn(PbProcess* process) {
    if (process->extScheduled.exchange(true)) {
        return false;
    }
    process->intScheduled.exchange(false);
    return true;
}

/// From here on another worker may be running the process.
void enqueue(Ref<PbProcess> owned) {
    PbProcess* process = owned.leak();
    if (process->recorder) {
        process->recorder->scheduled();
    }
    if (process->trailOptimization && pb___exec_block.processDomainToken == process->fixDomainToken) {
        pb::append(pb___exec_block.processQueue, &process->intListItem);
    } else {
        pb___ProcessDomainScheduleProcess(process->domain, process->threadHint, &process->intListItem);
    }
}

Ref<PbProcess> dequeue(PbProcess* process) {
    PB_ASSERT(process);
    PB_ASSERT(pb___exec_block.processDomainToken == process->fixDomainToken);
    const PbExecListItem* item = pb::removeFirst(pb___exec_block.processQueue);
    PB_ASSERT(item == &process->intListItem);
    return Ref<PbProcess>::adopt(process);
}

void runFunction(PbProcess* process) {
    pb___exec_block.runStart = pb___Timestamp();
    if (process->recorder) {
        process->recorder->started(pb___exec_block.runStart);
    }
    process->function(process->argument);
    pb___exec_block.runStart = 0;
    if (process->recorder) {
        process->recorder->finished();
    }
}

void runHalt(PbProcess* process) {
    if (process->recorder) {
        process->recorder->halted();
        pb___ProcessStatisticsDbUnregisterProcess(process);
    }
    pbSignalAssert(process->endSignal);
    process->function = nullptr;
    process->argument = nullptr;
}

/// Gives up the ownership, unless a request has come in during the run.
bool runsAgain(PbProcess* process) {
    if (process->intScheduled.exchange(false)) {
        return true;
    }
    const bool wasOwned = process->extScheduled.exchange(false);
    PB_ASSERT_AS(wasOwned, "PB___ATOMIC_BOOL_COMPARE_EXCHANGE( &process->extScheduled, PB_TRUE, PB_FALSE )");
    // A request between the two steps above found the process owned, and left the queueing to us.
    return process->intScheduled && tryOwn(process);
}

}  // namespace

void pb___ProcessExecute(PbProcess* process) {
    Ref owned = dequeue(process);
    process->intScheduled.exchange(false);
    if (process->halted) {
        runHalt(process);
    } else {
        runFunction(process);
    }
    if (runsAgain(process)) {
        enqueue(std::move(owned));
    }
}

void pbProcessSchedule(PbProcess* process) {
    PB_ASSERT(process);
    process->intScheduled.exchange(true);
    if (tryOwn(process)) {
        enqueue(process);
    }
}

void pbProcessHalt(PbProcess* process) {
    PB_ASSERT(process);
    if (!process->halted.exchange(true)) {
        pbProcessSchedule(process);
    }
}

PB_NEW(PbProcess)
pbProcessCreateWithDomain(PbProcessDomain* domain, PbProcessFunc processFunction, PbObj* argument, PbString* name) {
    PB_ASSERT(domain);
    PB_ASSERT(processFunction);
    PB_ASSERT_AS(pbNameOk(name, true), "pbNameOk( name, true )");
    Ref process = pb::make<PbProcess>(domain, processFunction, argument, name);
    // Assigning the id takes a lock and may allocate, which no later use of it, in a run or a comparison, should do.
    pb___ObjUnique(process.obj());
    if (pbProcessDomainMaintainStatistics(domain)) {
        process->recorder = std::make_unique<pb::ProcessRecorder>();
        pb___ProcessStatisticsDbRegisterProcess(process);
    }
    return process;
}

PB_NEW(PbProcess) pbProcessCreate(int64_t priority, PbProcessFunc processFunction, PbObj* argument, PbString* name) {
    const Ref domain = pb___ProcessSystemDomainForPriority(priority);
    return pbProcessCreateWithDomain(domain, processFunction, argument, name);
}

PB_NEW(PbProcess)
pb___ProcessCreate(int64_t priority, PbProcessFunc processFunction, PbObj* argument, const char* cname) {
    const Ref domain = pb___ProcessSystemDomainForPriority(priority);
    return pb___ProcessCreateWithDomain(domain, processFunction, argument, cname);
}

PB_NEW(PbProcess)
pb___ProcessCreateWithDomain(PbProcessDomain* domain, PbProcessFunc processFunction, PbObj* argument,
                             const char* cname) {
    PB_ASSERT(cname);
    return pbProcessCreateWithDomain(domain, processFunction, argument, pb::string(cname));
}

PB_NEW(PbProcessDomain) pbProcessDomain(PbProcess* process) {
    PB_ASSERT(process);
    return process->domain;
}

PB_NEW(PbString) pbProcessName(PbProcess* process) {
    PB_ASSERT(process);
    return process->name;
}

PB_NEW(PbIdentifier) pbProcessIdentifier(PbProcess* process) {
    PB_ASSERT(process);
    return process->identifier;
}

bool pbProcessHalted(PbProcess* process) {
    PB_ASSERT(process);
    return process->halted;
}

bool pbProcessEnd(PbProcess* process) {
    PB_ASSERT(process);
    return pbSignalAsserted(process->endSignal);
}

void pbProcessEndAddSignalable(PbProcess* process, PbSignalable* signalable) {
    PB_ASSERT(process);
    pbSignalAddSignalable(process->endSignal, signalable);
}

void pbProcessEndDelSignalable(PbProcess* process, PbSignalable* signalable) {
    PB_ASSERT(process);
    pbSignalDelSignalable(process->endSignal, signalable);
}

void pb___ProcessEndWait(PbProcess* process) {
    PB_ASSERT(process);
    PB_ASSERT(pb___exec_block.processDomainToken == PB___UNIQUE_INVALID);
    pbSignalWait(process->endSignal);
}

bool pb___ProcessInProcess() {
    return pb___exec_block.processDomainToken != PB___UNIQUE_INVALID;
}

int64_t pb___ProcessHomeWorker(PbProcess* process) {
    PB_ASSERT(process);
    return process->threadHint % pbProcessDomainThreadCount(process->domain);
}

PB_NEW(PbProcessStatistics) pbProcessTryGatherStatistics(PbProcess* process, int64_t flags) {
    PB_ASSERT(process);
    return process->recorder ? process->recorder->gather(process, flags) : nullptr;
}
