#include "exec/process_statistics_db.hpp"

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <map>

#include "runtime/components.hpp"

namespace {

struct Family {
    Ref<PbProcessStatisticsGroup> past = pbProcessStatisticsGroupCreate();
    Ref<PbProcessStatisticsGroup> pastSinceReset = past;
    std::map<Ref<PbIdentifier>, Ref<PbProcess>, pb::ObjectOrder> processes;
};

using Families = std::map<Ref<PbString>, Family, pb::ObjectOrder>;

/// It outlasts the state, because a halted process may get its last run while the runtime is shutting down.
constinit pb::Lock lock;
constinit pb::State<Families> families;

void accumulate(Ref<PbProcessStatisticsGroup>& group, const Ref<PbProcessStatisticsInterval>& interval) {
    if (interval) {
        pbProcessStatisticsGroupAccumulate(group.slot(), interval);
    }
}

/// The groups of live processes are sums of their intervals, whether or not the snapshots are to keep those.
int64_t gatherFlagsFor(int64_t flags) {
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_CREATION) {
        flags |= PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_CREATION;
    }
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET) {
        flags |= PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET;
    }
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET_RESET) {
        flags |= PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET_RESET;
    }
    return flags;
}

void reportPast(PbProcessStatisticsFamily** report, Family& family, int64_t flags) {
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_PAST) {
        pbProcessStatisticsFamilySetGroupPast(report, family.past);
    }
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET) {
        pbProcessStatisticsFamilySetGroupPastSinceReset(report, family.pastSinceReset);
    }
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET_RESET) {
        family.pastSinceReset = pbProcessStatisticsGroupCreate();
    }
}

void reportCurrent(PbProcessStatisticsFamily** report, const Family& family, int64_t flags) {
    Ref sinceCreation = pbProcessStatisticsGroupCreate();
    Ref sinceReset = pbProcessStatisticsGroupCreate();
    for (const auto& [identifier, process] : family.processes) {
        Ref snapshot = pbProcessTryGatherStatistics(process, gatherFlagsFor(flags));
        accumulate(sinceCreation, pbProcessStatisticsIntervalSinceCreation(snapshot));
        accumulate(sinceReset, pbProcessStatisticsIntervalSinceReset(snapshot));
        if (flags & PB_PROCESS_STATISTICS_FLAG_PROCESSES) {
            pb___ProcessStatisticsDelExtraInformation(snapshot.slot(), flags);
            pbProcessStatisticsFamilySetProcess(report, snapshot);
        }
    }
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_CREATION) {
        pbProcessStatisticsFamilySetGroupCurrentSinceCreation(report, sinceCreation);
    }
    if (flags & PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET) {
        pbProcessStatisticsFamilySetGroupCurrentSinceReset(report, sinceReset);
    }
}

}  // namespace

void pb___ProcessStatisticsDbStartup() {
    pb::LockGuard guard(&lock);
    families.start();
}

void pb___ProcessStatisticsDbShutdown() {
    Families releasedOutsideLock;
    pb::LockGuard guard(&lock);
    families->swap(releasedOutsideLock);
    families.stop();
}

void pb___ProcessStatisticsDbRegisterProcess(PbProcess* process) {
    pb::LockGuard guard(&lock);
    if (families) {
        Family& family = (*families)[pbProcessName(process)];
        family.processes[pbProcessIdentifier(process)] = process;
    }
}

void pb___ProcessStatisticsDbUnregisterProcess(PbProcess* process) {
    const Ref snapshot =
        pbProcessTryGatherStatistics(process, PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_CREATION);
    const Ref interval = pbProcessStatisticsIntervalSinceCreation(snapshot);
    pb::LockGuard guard(&lock);
    if (!families) {
        return;
    }
    Family& family = (*families)[pbProcessName(process)];
    if (family.processes.erase(pbProcessIdentifier(process)) != 0) {
        accumulate(family.past, interval);
        accumulate(family.pastSinceReset, interval);
    }
}

Ref<PbProcessStatisticsResult> pb___ProcessStatisticsDbExecuteQuery(PbProcessStatisticsQuery* query) {
    const int64_t flags = pbProcessStatisticsQueryFlags(query);
    Ref result = pbProcessStatisticsResultCreate();
    pb::LockGuard guard(&lock);
    for (auto& [name, family] : *families) {
        Ref report = pbProcessStatisticsFamilyCreate(name);
        reportPast(report.slot(), family, flags);
        reportCurrent(report.slot(), family, flags);
        pbProcessStatisticsResultSetFamily(result.slot(), report);
    }
    return result;
}
