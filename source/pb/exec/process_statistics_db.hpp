/// The processes that maintain statistics, by name, and the sums of those that have ended.
#pragma once

#include <pb/pb_process.h>
#include <pb/pb_process_statistics_query.h>

/// Holds the process until it is unregistered.
void pb___ProcessStatisticsDbRegisterProcess(PbProcess* process);
/// Adds the process's runs to its family's past. Does nothing for a process that is no longer registered.
void pb___ProcessStatisticsDbUnregisterProcess(PbProcess* process);

Ref<PbProcessStatisticsResult> pb___ProcessStatisticsDbExecuteQuery(PbProcessStatisticsQuery* query);
