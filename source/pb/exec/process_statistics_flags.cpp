#include <pb/pb_process_statistics_flags.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_FAMILIES),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_GROUP_PAST),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET_RESET),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_CREATION),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET_RESET),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_PROCESSES),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_CREATION),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET),
    PB_NAME(PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET_RESET),
};
constinit pb::FlagTable flagTable{flagNames};

/// The flag that another needs. It is always a lower one.
int64_t prerequisiteOf(int64_t flag) {
    switch (flag) {
    case PB_PROCESS_STATISTICS_FLAG_FAMILIES:
        return 0;
    case PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET_RESET:
        return PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET;
    case PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET_RESET:
        return PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET;
    case PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_CREATION:
    case PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET:
        return PB_PROCESS_STATISTICS_FLAG_PROCESSES;
    case PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET_RESET:
        return PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET;
    default:
        return PB_PROCESS_STATISTICS_FLAG_FAMILIES;
    }
}

}  // namespace

PB_DEFINE_COMPONENT(pb___ProcessStatisticsFlags, flagTable);

int64_t pbProcessStatisticsFlagsNormalize(int64_t flags) {
    int64_t kept = 0;
    for (const pb::Name& flag : flagNames) {
        if ((prerequisiteOf(flag.value) & ~kept) == 0) {
            kept |= flags & flag.value;
        }
    }
    return kept;
}

PB_DEFINE_NAMES(
    pbProcessStatisticsFlagsFromString,
    pbProcessStatisticsFlagsToString,
    pbProcessStatisticsFlagsNormalize,
    flagTable);
