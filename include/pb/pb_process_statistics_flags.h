/// What a query of the process statistics reports. Every flag needs PB_PROCESS_STATISTICS_FLAG_FAMILIES.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_PROCESS_STATISTICS_FLAG_FAMILIES = 0x1,

    // The groups of a family. A RESET_RESET flag needs the flag above it, and restarts those counters after reading.
    PB_PROCESS_STATISTICS_FLAG_GROUP_PAST = 0x2,
    PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET = 0x4,
    PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET_RESET = 0x8,
    PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_CREATION = 0x10,
    PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET = 0x20,
    PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET_RESET = 0x40,

    // A snapshot of each live process, which the flags for its intervals need.
    PB_PROCESS_STATISTICS_FLAG_PROCESSES = 0x80,
    PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_CREATION = 0x100,
    PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET = 0x200,
    PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET_RESET = 0x400,
};

/// Drops unknown flags and those whose prerequisite is missing. The two conversions do so too.
PB_API int64_t pbProcessStatisticsFlagsNormalize(int64_t flags);
PB_API int64_t pbProcessStatisticsFlagsFromString(PbString* text);
PB_API PB_NEW(PbString) pbProcessStatisticsFlagsToString(int64_t flags);
