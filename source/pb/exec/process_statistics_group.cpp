#include <pb/pb_process_statistics_group.h>

#include <pb/pb_int.h>
#include <pb/cxx/store.hpp>

#include "exec/process_statistics_interval.hpp"

struct PbProcessStatisticsGroup : pb::Object<PbProcessStatisticsGroup> {
    int64_t count = 0;
    pb::ExecutionCounters counters;
};
PB_DEFINE_CLASS(PbProcessStatisticsGroup, pbProcessStatisticsGroup, PB_PROCESS_STATISTICS_GROUP);

PB_DEFINE_CREATE(PbProcessStatisticsGroup, pbProcessStatisticsGroupCreate, pbProcessStatisticsGroupCreateFrom);

PB_NEW(PbProcessStatisticsGroup) pb___ProcessStatisticsGroupCreate(int64_t count, int64_t executions,
                                                                   int64_t latencyTotal, int64_t latencyMax,
                                                                   int64_t runtimeTotal, int64_t runtimeMax) {
    PB_ASSERT(count >= 0);
    const pb::ExecutionCounters counters{executions, latencyTotal, latencyMax, runtimeTotal, runtimeMax};
    counters.check();
    return pb::make<PbProcessStatisticsGroup>(count, counters);
}

PB_NEW(PbStore) pbProcessStatisticsGroupStore(PbProcessStatisticsGroup* group) {
    PB_ASSERT(group);
    Ref store = pbStoreCreate();
    pb::put(store, "count", group->count);
    group->counters.storeInto(store);
    return store;
}

PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsGroupTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const std::optional count = pb::readInt(store, "count", 0);
    const std::optional counters = pb::ExecutionCounters::tryRestore(store);
    return count && counters ? pb::make<PbProcessStatisticsGroup>(*count, *counters) : nullptr;
}

void pbProcessStatisticsGroupAccumulate(PbProcessStatisticsGroup** group, PbProcessStatisticsInterval* interval) {
    PB_ASSERT(interval);
    PbProcessStatisticsGroup& sum = pb::unshare(group);
    sum.count = pbIntAddSaturating(sum.count, 1);
    sum.counters.accumulate(interval->counters);
}

int64_t pbProcessStatisticsGroupCount(PbProcessStatisticsGroup* group) {
    PB_ASSERT(group);
    return group->count;
}

namespace {

const pb::ExecutionCounters& countersOf(PbProcessStatisticsGroup* record) {
    PB_ASSERT(record);
    return record->counters;
}

}  // namespace

int64_t pbProcessStatisticsGroupExecutions(PbProcessStatisticsGroup* group) {
    return countersOf(group).executions;
}

int64_t pbProcessStatisticsGroupLatencyTotal(PbProcessStatisticsGroup* group) {
    return countersOf(group).latencyTotal;
}

int64_t pbProcessStatisticsGroupLatencyMax(PbProcessStatisticsGroup* group) {
    return countersOf(group).latencyMax;
}

int64_t pbProcessStatisticsGroupRuntimeTotal(PbProcessStatisticsGroup* group) {
    return countersOf(group).runtimeTotal;
}

int64_t pbProcessStatisticsGroupRuntimeMax(PbProcessStatisticsGroup* group) {
    return countersOf(group).runtimeMax;
}

int64_t pbProcessStatisticsGroupLatencyAverage(PbProcessStatisticsGroup* group) {
    return countersOf(group).latencyAverage();
}

int64_t pbProcessStatisticsGroupRuntimeAverage(PbProcessStatisticsGroup* group) {
    return countersOf(group).runtimeAverage();
}
