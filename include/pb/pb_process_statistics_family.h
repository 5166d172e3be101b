/// The statistics of all processes of one name: four optional groups, and snapshots. A copy-on-write value.
#pragma once

#include <pb/pb_process_statistics.h>
#include <pb/pb_process_statistics_group.h>

PB_DECLARE_CLASS(PB_API, PbProcessStatisticsFamily, pbProcessStatisticsFamily);

/// Without groups or snapshots. The name must be one that a process can have.
PB_API PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsFamilyCreate(PbString* name);
PB_API PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsFamilyCreateFrom(PbProcessStatisticsFamily* source);

PB_API PB_NEW(PbStore) pbProcessStatisticsFamilyStore(PbProcessStatisticsFamily* family);
/// Null when the name is missing, or anything in the store is invalid.
PB_API PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsFamilyTryRestore(PbStore* store);

PB_API PB_NEW(PbString) pbProcessStatisticsFamilyName(PbProcessStatisticsFamily* family);
PB_API void pbProcessStatisticsFamilySetName(PbProcessStatisticsFamily** family, PbString* name);

/// The processes that have ended, since their creation.
PB_API PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsFamilyGroupPast(PbProcessStatisticsFamily* family);
PB_API bool pbProcessStatisticsFamilyHasGroupPast(PbProcessStatisticsFamily* family);
PB_API void pbProcessStatisticsFamilySetGroupPast(PbProcessStatisticsFamily** family, PbProcessStatisticsGroup* group);
PB_API void pbProcessStatisticsFamilyDelGroupPast(PbProcessStatisticsFamily** family);

/// Those that have ended since a query last reset this group.
PB_API PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsFamilyGroupPastSinceReset(PbProcessStatisticsFamily* family);
PB_API bool pbProcessStatisticsFamilyHasGroupPastSinceReset(PbProcessStatisticsFamily* family);
PB_API void pbProcessStatisticsFamilySetGroupPastSinceReset(PbProcessStatisticsFamily** family,
                                                            PbProcessStatisticsGroup* group);
PB_API void pbProcessStatisticsFamilyDelGroupPastSinceReset(PbProcessStatisticsFamily** family);

/// The live processes, since their creation.
PB_API PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsFamilyGroupCurrentSinceCreation(
    PbProcessStatisticsFamily* family);
PB_API bool pbProcessStatisticsFamilyHasGroupCurrentSinceCreation(PbProcessStatisticsFamily* family);
PB_API void pbProcessStatisticsFamilySetGroupCurrentSinceCreation(PbProcessStatisticsFamily** family,
                                                                  PbProcessStatisticsGroup* group);
PB_API void pbProcessStatisticsFamilyDelGroupCurrentSinceCreation(PbProcessStatisticsFamily** family);

/// The live processes, since a query last reset their counters.
PB_API PB_NEW(PbProcessStatisticsGroup) pbProcessStatisticsFamilyGroupCurrentSinceReset(
    PbProcessStatisticsFamily* family);
PB_API bool pbProcessStatisticsFamilyHasGroupCurrentSinceReset(PbProcessStatisticsFamily* family);
PB_API void pbProcessStatisticsFamilySetGroupCurrentSinceReset(PbProcessStatisticsFamily** family,
                                                               PbProcessStatisticsGroup* group);
PB_API void pbProcessStatisticsFamilyDelGroupCurrentSinceReset(PbProcessStatisticsFamily** family);

/// The snapshots, in the order of their identifiers.
PB_API int64_t pbProcessStatisticsFamilyProcessesLength(PbProcessStatisticsFamily* family);
PB_API PB_NEW(PbIdentifier) pbProcessStatisticsFamilyProcessIdentifierAt(PbProcessStatisticsFamily* family,
                                                                         int64_t index);
PB_API PB_NEW(PbProcessStatistics) pbProcessStatisticsFamilyProcessAt(PbProcessStatisticsFamily* family, int64_t index);
PB_API PB_NEW(PbVector) pbProcessStatisticsFamilyProcessesVector(PbProcessStatisticsFamily* family);
PB_API bool pbProcessStatisticsFamilyHasProcess(PbProcessStatisticsFamily* family, PbIdentifier* identifier);
/// Replaces a snapshot with the same identifier.
PB_API void pbProcessStatisticsFamilySetProcess(PbProcessStatisticsFamily** family, PbProcessStatistics* process);
PB_API void pbProcessStatisticsFamilyDelProcess(PbProcessStatisticsFamily** family, PbIdentifier* identifier);
PB_API void pbProcessStatisticsFamilyClearProcesses(PbProcessStatisticsFamily** family);
PB_API void pbProcessStatisticsFamilySetProcessesVector(PbProcessStatisticsFamily** family, PbVector* vec);
