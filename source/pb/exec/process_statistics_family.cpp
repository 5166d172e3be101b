#include <pb/pb_process_statistics_family.h>

#include <pb/pb_name.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/vector.hpp>

#include "exec/process_statistics_store.hpp"

struct PbProcessStatisticsFamily : pb::Object<PbProcessStatisticsFamily> {
    Ref<PbString> name;
    Ref<PbProcessStatisticsGroup> past;
    Ref<PbProcessStatisticsGroup> pastSinceReset;
    Ref<PbProcessStatisticsGroup> currentSinceCreation;
    Ref<PbProcessStatisticsGroup> currentSinceReset;
    Ref<PbDict> processes = pbDictCreate();
};
PB_DEFINE_CLASS(PbProcessStatisticsFamily, pbProcessStatisticsFamily, PB_PROCESS_STATISTICS_FAMILY);
PB_DEFINE_OPTIONAL(
    PbProcessStatisticsFamily,
    pbProcessStatisticsFamilyGroupPast,
    pbProcessStatisticsFamilySetGroupPast,
    pbProcessStatisticsFamilyHasGroupPast,
    pbProcessStatisticsFamilyDelGroupPast,
    past);
PB_DEFINE_OPTIONAL(
    PbProcessStatisticsFamily,
    pbProcessStatisticsFamilyGroupPastSinceReset,
    pbProcessStatisticsFamilySetGroupPastSinceReset,
    pbProcessStatisticsFamilyHasGroupPastSinceReset,
    pbProcessStatisticsFamilyDelGroupPastSinceReset,
    pastSinceReset);
PB_DEFINE_OPTIONAL(
    PbProcessStatisticsFamily,
    pbProcessStatisticsFamilyGroupCurrentSinceCreation,
    pbProcessStatisticsFamilySetGroupCurrentSinceCreation,
    pbProcessStatisticsFamilyHasGroupCurrentSinceCreation,
    pbProcessStatisticsFamilyDelGroupCurrentSinceCreation,
    currentSinceCreation);
PB_DEFINE_OPTIONAL(
    PbProcessStatisticsFamily,
    pbProcessStatisticsFamilyGroupCurrentSinceReset,
    pbProcessStatisticsFamilySetGroupCurrentSinceReset,
    pbProcessStatisticsFamilyHasGroupCurrentSinceReset,
    pbProcessStatisticsFamilyDelGroupCurrentSinceReset,
    currentSinceReset);

namespace {

constexpr struct {
    const char* address;
    Ref<PbProcessStatisticsGroup> PbProcessStatisticsFamily::*member;
} groups[] = {
    {"past", &PbProcessStatisticsFamily::past},
    {"pastSinceReset", &PbProcessStatisticsFamily::pastSinceReset},
    {"currentSinceCreation", &PbProcessStatisticsFamily::currentSinceCreation},
    {"currentSinceReset", &PbProcessStatisticsFamily::currentSinceReset},
};

bool restoreProcesses(PbProcessStatisticsFamily** family, PbStore* store) {
    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(store, "processes"))) {
        const Ref process = pb::convert(entry.store, pbProcessStatisticsTryRestore);
        if (!process) {
            return false;
        }
        pbProcessStatisticsFamilySetProcess(family, process);
    }
    return !pbStoreHasValueCstr(store, "processes", -1);
}

}  // namespace

PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsFamilyCreate(PbString* name) {
    Ref family = pb::make<PbProcessStatisticsFamily>();
    pbProcessStatisticsFamilySetName(family.slot(), name);
    return family;
}

PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsFamilyCreateFrom(PbProcessStatisticsFamily* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) pbProcessStatisticsFamilyStore(PbProcessStatisticsFamily* family) {
    PB_ASSERT(family);
    Ref store = pbStoreCreate();
    pb::put(store, "name", family->name);
    for (const auto& [address, member] : groups) {
        pb::putOptionalRecord(store, address, family->*member, pbProcessStatisticsGroupStore);
    }
    pb::putRecords(store, "processes", family->processes, pbProcessStatisticsStore);
    return store;
}

PB_NEW(PbProcessStatisticsFamily) pbProcessStatisticsFamilyTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref name = pb::readText(store, "name");
    if (!name || !pbNameOk(name, true)) {
        return nullptr;
    }
    Ref family = pbProcessStatisticsFamilyCreate(name);
    for (const auto& [address, member] : groups) {
        if (!pb::readOptionalRecord(store, address, family.get()->*member, pbProcessStatisticsGroupTryRestore)) {
            return nullptr;
        }
    }
    return restoreProcesses(family.slot(), store) ? family : nullptr;
}

PB_NEW(PbString) pbProcessStatisticsFamilyName(PbProcessStatisticsFamily* family) {
    PB_ASSERT(family);
    return family->name;
}

void pbProcessStatisticsFamilySetName(PbProcessStatisticsFamily** family, PbString* name) {
    PB_ASSERT_AS(pbNameOk(name, true), "pbNameOk( name, PB_TRUE )");
    pb::unshare(family).name = name;
}

int64_t pbProcessStatisticsFamilyProcessesLength(PbProcessStatisticsFamily* family) {
    PB_ASSERT(family);
    return pbDictLength(family->processes);
}

PB_NEW(PbIdentifier) pbProcessStatisticsFamilyProcessIdentifierAt(PbProcessStatisticsFamily* family, int64_t index) {
    PB_ASSERT(family);
    return pb::as<PbIdentifier>(pbDictKeyAt(family->processes, index));
}

PB_NEW(PbProcessStatistics) pbProcessStatisticsFamilyProcessAt(PbProcessStatisticsFamily* family, int64_t index) {
    PB_ASSERT(family);
    return pb::as<PbProcessStatistics>(pbDictValueAt(family->processes, index));
}

PB_NEW(PbVector) pbProcessStatisticsFamilyProcessesVector(PbProcessStatisticsFamily* family) {
    PB_ASSERT(family);
    return pbDictValuesVector(family->processes);
}

bool pbProcessStatisticsFamilyHasProcess(PbProcessStatisticsFamily* family, PbIdentifier* identifier) {
    PB_ASSERT(family);
    return pbDictHasIdentifierKey(family->processes, identifier);
}

void pbProcessStatisticsFamilySetProcess(PbProcessStatisticsFamily** family, PbProcessStatistics* process) {
    const Ref identifier = pbProcessStatisticsIdentifier(process);
    pbDictSetIdentifierKey(pb::unshare(family).processes.slot(), identifier, pb::obj(process));
}

void pbProcessStatisticsFamilyDelProcess(PbProcessStatisticsFamily** family, PbIdentifier* identifier) {
    pbDictDelIdentifierKey(pb::unshare(family).processes.slot(), identifier);
}

void pbProcessStatisticsFamilyClearProcesses(PbProcessStatisticsFamily** family) {
    pbDictClear(pb::unshare(family).processes.slot());
}

void pbProcessStatisticsFamilySetProcessesVector(PbProcessStatisticsFamily** family, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbProcessStatisticsSort()),
                 "pbVectorContainsOnly( vec, pbProcessStatisticsSort() )");
    pbProcessStatisticsFamilyClearProcesses(family);
    for (PbProcessStatistics* process : pb::elements<PbProcessStatistics>(vec)) {
        pbProcessStatisticsFamilySetProcess(family, process);
    }
}
