#include <pb/pb_process_statistics.h>

#include <pb/pb_name.h>
#include <pb/cxx/object.hpp>

#include "exec/process_statistics_store.hpp"

struct PbProcessStatistics : pb::Object<PbProcessStatistics> {
    Ref<PbIdentifier> identifier;
    Ref<PbString> domainName;
    int64_t threadHint;
    int64_t captureTimestamp;
    int64_t creationTimestamp;
    std::optional<int64_t> scheduledSince;
    std::optional<int64_t> executingSince;
    Ref<PbProcessStatisticsInterval> sinceCreation;
    Ref<PbProcessStatisticsInterval> sinceReset;
};
PB_DEFINE_CLASS(PbProcessStatistics, pbProcessStatistics, PB_PROCESS_STATISTICS);

namespace {

std::optional<int64_t> ifSet(int64_t timestamp) {
    return timestamp != -1 ? std::optional(timestamp) : std::nullopt;
}

/// False when there is an entry, but not a timestamp.
bool readOptionalTimestamp(PbStore* store, const char* address, std::optional<int64_t>& timestamp) {
    timestamp = pb::readInt(store, address, 0);
    return timestamp || !pbStoreHasAddressCstr(store, address, -1);
}

}  // namespace

PB_NEW(PbProcessStatistics) pb___ProcessStatisticsCreate(PbIdentifier* identifier, PbString* domainName,
                                                         int64_t threadHint, int64_t captureTimestamp,
                                                         int64_t creationTimestamp,
                                                         int64_t optionalScheduledSinceTimestamp,
                                                         int64_t optionalExecutingSinceTimestamp,
                                                         PbProcessStatisticsInterval* optionalIntervalSinceCreation,
                                                         PbProcessStatisticsInterval* optionalIntervalSinceReset) {
    PB_ASSERT(identifier);
    PB_ASSERT_AS(pbNameUpperCaseOk(domainName, true), "pbNameUpperCaseOk( domainName, PB_TRUE )");
    PB_ASSERT(threadHint >= 0);
    PB_ASSERT(captureTimestamp >= 0);
    PB_ASSERT(creationTimestamp >= 0);
    PB_ASSERT(optionalScheduledSinceTimestamp >= -1);
    PB_ASSERT(optionalExecutingSinceTimestamp >= -1);
    return pb::make<PbProcessStatistics>(identifier, domainName, threadHint, captureTimestamp, creationTimestamp,
                                         ifSet(optionalScheduledSinceTimestamp), ifSet(optionalExecutingSinceTimestamp),
                                         optionalIntervalSinceCreation, optionalIntervalSinceReset);
}

PB_NEW(PbProcessStatistics) pb___ProcessStatisticsCreateFrom(PbProcessStatistics* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) pbProcessStatisticsStore(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    Ref store = pbStoreCreate();
    pb::put(store, "identifier", pbIdentifierString(statistics->identifier));
    pb::put(store, "domainName", statistics->domainName);
    pb::put(store, "threadHint", statistics->threadHint);
    pb::put(store, "captureTimestamp", statistics->captureTimestamp);
    pb::put(store, "creationTimestamp", statistics->creationTimestamp);
    pb::put(store, "scheduledSinceTimestamp", statistics->scheduledSince);
    pb::put(store, "executingSinceTimestamp", statistics->executingSince);
    pb::putOptionalRecord(store, "sinceCreation", statistics->sinceCreation, pbProcessStatisticsIntervalStore);
    pb::putOptionalRecord(store, "sinceReset", statistics->sinceReset, pbProcessStatisticsIntervalStore);
    return store;
}

PB_NEW(PbProcessStatistics) pbProcessStatisticsTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref identifier = pb::convert(pb::readText(store, "identifier"), pbIdentifierTryCreateFromString);
    const Ref domainName = pb::readText(store, "domainName");
    const std::optional threadHint = pb::readInt(store, "threadHint", 0);
    const std::optional capture = pb::readInt(store, "captureTimestamp", 0);
    const std::optional creation = pb::readInt(store, "creationTimestamp", 0);
    if (!identifier || !domainName || !pbNameUpperCaseOk(domainName, true) || !threadHint || !capture || !creation) {
        return nullptr;
    }

    Ref statistics = pb::make<PbProcessStatistics>(identifier, domainName, *threadHint, *capture, *creation);
    const bool valid =
        readOptionalTimestamp(store, "scheduledSinceTimestamp", statistics->scheduledSince) &&
        readOptionalTimestamp(store, "executingSinceTimestamp", statistics->executingSince) &&
        pb::readOptionalRecord(store, "sinceCreation", statistics->sinceCreation,
                               pbProcessStatisticsIntervalTryRestore) &&
        pb::readOptionalRecord(store, "sinceReset", statistics->sinceReset, pbProcessStatisticsIntervalTryRestore);
    return valid ? statistics : nullptr;
}

void pb___ProcessStatisticsDelExtraInformation(PbProcessStatistics** statistics, int64_t flags) {
    PbProcessStatistics& snapshot = pb::unshare(statistics);
    if (!(flags & PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_CREATION)) {
        snapshot.sinceCreation = nullptr;
    }
    if (!(flags & PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET)) {
        snapshot.sinceReset = nullptr;
    }
}

PB_NEW(PbIdentifier) pbProcessStatisticsIdentifier(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->identifier;
}

PB_NEW(PbString) pbProcessStatisticsDomainName(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->domainName;
}

int64_t pbProcessStatisticsThreadHint(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->threadHint;
}

int64_t pbProcessStatisticsCaptureTimestamp(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->captureTimestamp;
}

int64_t pbProcessStatisticsCreationTimestamp(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->creationTimestamp;
}

int64_t pbProcessStatisticsScheduledSinceTimestamp(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->scheduledSince.value_or(-1);
}

bool pbProcessStatisticsHasScheduledSinceTimestamp(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->scheduledSince.has_value();
}

int64_t pbProcessStatisticsExecutingSinceTimestamp(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->executingSince.value_or(-1);
}

bool pbProcessStatisticsHasExecutingSinceTimestamp(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->executingSince.has_value();
}

PB_NEW(PbProcessStatisticsInterval) pbProcessStatisticsIntervalSinceCreation(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->sinceCreation;
}

bool pbProcessStatisticsHasIntervalSinceCreation(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->sinceCreation != nullptr;
}

PB_NEW(PbProcessStatisticsInterval) pbProcessStatisticsIntervalSinceReset(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->sinceReset;
}

bool pbProcessStatisticsHasIntervalSinceReset(PbProcessStatistics* statistics) {
    PB_ASSERT(statistics);
    return statistics->sinceReset != nullptr;
}
