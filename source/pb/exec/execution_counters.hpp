#pragma once

#include <pb/pb_obj.h>

#include <optional>

namespace pb {

/// The sum of some runs, in milliseconds. Latency is the time from being scheduled to starting.
struct ExecutionCounters {
    int64_t executions = 0;
    int64_t latencyTotal = 0;
    int64_t latencyMax = 0;
    int64_t runtimeTotal = 0;
    int64_t runtimeMax = 0;

    static ExecutionCounters ofOneRun(int64_t latency, int64_t runtime) {
        return {1, latency, latency, runtime, runtime};
    }

    /// Saturates.
    void accumulate(const ExecutionCounters& other);
    /// Aborts for a negative figure, or a maximum above its total.
    void check() const;

    int64_t latencyAverage() const { return executions ? latencyTotal / executions : 0; }
    int64_t runtimeAverage() const { return executions ? runtimeTotal / executions : 0; }

    void storeInto(Ref<PbStore>& store) const;
    /// Nothing unless all figures are there and would pass `check`.
    static std::optional<ExecutionCounters> tryRestore(PbStore* store);
};

}  // namespace pb

/// The exports that give the figures of a record whose member `counters` holds them, in the order of the members of
/// ExecutionCounters and then the two averages.
#define PB_DEFINE_EXECUTION_FIGURES(executionsOf, latencyTotalOf, latencyMaxOf, runtimeTotalOf, runtimeMaxOf, \
                                    latencyAverageOf, runtimeAverageOf, Type)                                 \
    int64_t executionsOf(Type* record) {                                                                      \
        PB_ASSERT(record);                                                                                    \
        return record->counters.executions;                                                                   \
    }                                                                                                         \
    int64_t latencyTotalOf(Type* record) {                                                                    \
        PB_ASSERT(record);                                                                                    \
        return record->counters.latencyTotal;                                                                 \
    }                                                                                                         \
    int64_t latencyMaxOf(Type* record) {                                                                      \
        PB_ASSERT(record);                                                                                    \
        return record->counters.latencyMax;                                                                   \
    }                                                                                                         \
    int64_t runtimeTotalOf(Type* record) {                                                                    \
        PB_ASSERT(record);                                                                                    \
        return record->counters.runtimeTotal;                                                                 \
    }                                                                                                         \
    int64_t runtimeMaxOf(Type* record) {                                                                      \
        PB_ASSERT(record);                                                                                    \
        return record->counters.runtimeMax;                                                                   \
    }                                                                                                         \
    int64_t latencyAverageOf(Type* record) {                                                                  \
        PB_ASSERT(record);                                                                                    \
        return record->counters.latencyAverage();                                                             \
    }                                                                                                         \
    int64_t runtimeAverageOf(Type* record) {                                                                  \
        PB_ASSERT(record);                                                                                    \
        return record->counters.runtimeAverage();                                                             \
    }                                                                                                         \
    static_assert(true, "wants a semicolon")
