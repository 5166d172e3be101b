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
