#include "exec/process_statistics_interval.hpp"

#include <pb/pb_exec.h>
#include <pb/pb_int.h>
#include <pb/cxx/store.hpp>

PB_DEFINE_CLASS(PbProcessStatisticsInterval, pbProcessStatisticsInterval, PB_PROCESS_STATISTICS_INTERVAL);

Ref<PbProcessStatisticsInterval> pb___ProcessStatisticsIntervalCreateWithStats(int64_t beginTimestamp,
                                                                               int64_t endTimestamp,
                                                                               const pb::ExecutionCounters& counters) {
    PB_ASSERT(beginTimestamp >= 0);
    PB_ASSERT(endTimestamp >= 0);
    counters.check();
    return pb::make<PbProcessStatisticsInterval>(beginTimestamp, endTimestamp, counters);
}

PB_NEW(PbProcessStatisticsInterval) pb___ProcessStatisticsIntervalCreate(int64_t beginTimestamp, int64_t endTimestamp,
                                                                         int64_t executions, int64_t latencyTotal,
                                                                         int64_t latencyMax, int64_t runtimeTotal,
                                                                         int64_t runtimeMax) {
    return pb___ProcessStatisticsIntervalCreateWithStats(
        beginTimestamp, endTimestamp, {executions, latencyTotal, latencyMax, runtimeTotal, runtimeMax});
}

PB_NEW(PbStore) pbProcessStatisticsIntervalStore(PbProcessStatisticsInterval* interval) {
    PB_ASSERT(interval);
    Ref store = pbStoreCreate();
    pb::put(store, "beginTimestamp", interval->beginTimestamp);
    pb::put(store, "endTimestamp", interval->endTimestamp);
    interval->counters.storeInto(store);
    return store;
}

PB_NEW(PbProcessStatisticsInterval) pbProcessStatisticsIntervalTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const std::optional begin = pb::readInt(store, "beginTimestamp", 0);
    const std::optional end = pb::readInt(store, "endTimestamp", 0);
    const std::optional counters = pb::ExecutionCounters::tryRestore(store);
    return begin && end && counters ? pb::make<PbProcessStatisticsInterval>(*begin, *end, *counters) : nullptr;
}

int64_t pbProcessStatisticsIntervalBeginTimestamp(PbProcessStatisticsInterval* interval) {
    PB_ASSERT(interval);
    return interval->beginTimestamp;
}

int64_t pbProcessStatisticsIntervalEndTimestamp(PbProcessStatisticsInterval* interval) {
    PB_ASSERT(interval);
    return interval->endTimestamp;
}

namespace {

const pb::ExecutionCounters& countersOf(PbProcessStatisticsInterval* record) {
    PB_ASSERT(record);
    return record->counters;
}

}  // namespace

int64_t pbProcessStatisticsIntervalExecutions(PbProcessStatisticsInterval* interval) {
    return countersOf(interval).executions;
}

int64_t pbProcessStatisticsIntervalLatencyTotal(PbProcessStatisticsInterval* interval) {
    return countersOf(interval).latencyTotal;
}

int64_t pbProcessStatisticsIntervalLatencyMax(PbProcessStatisticsInterval* interval) {
    return countersOf(interval).latencyMax;
}

int64_t pbProcessStatisticsIntervalRuntimeTotal(PbProcessStatisticsInterval* interval) {
    return countersOf(interval).runtimeTotal;
}

int64_t pbProcessStatisticsIntervalRuntimeMax(PbProcessStatisticsInterval* interval) {
    return countersOf(interval).runtimeMax;
}

int64_t pbProcessStatisticsIntervalLatencyAverage(PbProcessStatisticsInterval* interval) {
    return countersOf(interval).latencyAverage();
}

int64_t pbProcessStatisticsIntervalRuntimeAverage(PbProcessStatisticsInterval* interval) {
    return countersOf(interval).runtimeAverage();
}

int64_t pbProcessStatisticsIntervalExecutionsPerSecond(PbProcessStatisticsInterval* interval) {
    PB_ASSERT(interval);
    const int64_t executions = interval->counters.executions;
    const int64_t duration = pbTimestampDiff(interval->endTimestamp, interval->beginTimestamp);
    return duration < 1000 ? executions : pbIntAddSaturating(pbIntMulSaturating(executions, 1000), 500) / duration;
}
