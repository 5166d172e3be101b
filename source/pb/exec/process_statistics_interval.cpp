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

// clang-format off
PB_DEFINE_EXECUTION_FIGURES(pbProcessStatisticsIntervalExecutions, pbProcessStatisticsIntervalLatencyTotal, pbProcessStatisticsIntervalLatencyMax, pbProcessStatisticsIntervalRuntimeTotal, pbProcessStatisticsIntervalRuntimeMax, pbProcessStatisticsIntervalLatencyAverage, pbProcessStatisticsIntervalRuntimeAverage, PbProcessStatisticsInterval);
// clang-format on

int64_t pbProcessStatisticsIntervalExecutionsPerSecond(PbProcessStatisticsInterval* interval) {
    PB_ASSERT(interval);
    const int64_t executions = interval->counters.executions;
    const int64_t duration = pbTimestampDiff(interval->endTimestamp, interval->beginTimestamp);
    return duration < 1000 ? executions : pbIntAddSaturating(pbIntMulSaturating(executions, 1000), 500) / duration;
}
