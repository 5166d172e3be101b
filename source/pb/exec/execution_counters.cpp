#include "exec/execution_counters.hpp"

#include <pb/pb_int.h>
#include <pb/cxx/store.hpp>

#include <algorithm>

namespace pb {
namespace {

constexpr struct {
    const char* address;
    int64_t ExecutionCounters::*member;
} figures[] = {
    {"executions", &ExecutionCounters::executions}, {"latencyTotal", &ExecutionCounters::latencyTotal},
    {"latencyMax", &ExecutionCounters::latencyMax}, {"runtimeTotal", &ExecutionCounters::runtimeTotal},
    {"runtimeMax", &ExecutionCounters::runtimeMax},
};

}  // namespace

void ExecutionCounters::accumulate(const ExecutionCounters& other) {
    executions = pbIntAddSaturating(executions, other.executions);
    latencyTotal = pbIntAddSaturating(latencyTotal, other.latencyTotal);
    latencyMax = std::max(latencyMax, other.latencyMax);
    runtimeTotal = pbIntAddSaturating(runtimeTotal, other.runtimeTotal);
    runtimeMax = std::max(runtimeMax, other.runtimeMax);
}

void ExecutionCounters::check() const {
    PB_ASSERT(executions >= 0);
    PB_ASSERT(latencyTotal >= 0);
    PB_ASSERT(latencyMax >= 0);
    PB_ASSERT(latencyMax <= latencyTotal);
    PB_ASSERT(runtimeTotal >= 0);
    PB_ASSERT(runtimeMax >= 0);
    PB_ASSERT(runtimeMax <= runtimeTotal);
}

void ExecutionCounters::storeInto(Ref<PbStore>& store) const {
    for (const auto& [address, member] : figures) {
        put(store, address, this->*member);
    }
}

std::optional<ExecutionCounters> ExecutionCounters::tryRestore(PbStore* store) {
    ExecutionCounters counters;
    for (const auto& [address, member] : figures) {
        const std::optional figure = readInt(store, address, 0);
        if (!figure) {
            return std::nullopt;
        }
        counters.*member = *figure;
    }
    if (counters.latencyMax > counters.latencyTotal || counters.runtimeMax > counters.runtimeTotal) {
        return std::nullopt;
    }
    return counters;
}

}  // namespace pb
