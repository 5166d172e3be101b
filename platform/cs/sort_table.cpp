#include "sort_table.hpp"

#include <cs/cs_object.h>
#include <pb/cxx/vector.hpp>

#include <mutex>

#include "components.hpp"
#include "object_table.hpp"
#include "registry.hpp"

PB_DEFINE_CLASS(CsSortRecord, cs___SortRecord, CS___SORT_RECORD);

namespace {

constinit pb::State<cs::Registry<CsSortRecord>> records;

void retire(CsSortRecord* record) {
    std::unique_lock lastCallHasReturned(record->calls);
    record->retired = true;
}

void dropObjectsOf(PbSort* sort) {
    for (PbString* name : pb::elements<PbString>(cs::objectNames())) {
        const Ref object = csObjectTableLookupObjectByName(name);
        if (object && pbObjSort(object) == sort) {
            csObjectTableDelObject(name);
        }
    }
}

}  // namespace

PB_DEFINE_COMPONENT(cs___SortTable, records);

struct CsSortBackend : pb::Object<CsSortBackend> {
    PbSort* sort;

    ~CsSortBackend() {
        retire(records->exchange(sort->name, nullptr));
        dropObjectsOf(sort);
    }
};
PB_DEFINE_CLASS(CsSortBackend, csSortBackend, CS_SORT_BACKEND);

cs::SortCall::SortCall(Ref<CsSortRecord> record) : record_(std::move(record)) {
    if (record_) {
        lock_ = std::shared_lock(record_->calls);
    }
}

cs::SortCall::SortCall(PbObj* object) : SortCall(records->find(pbObjSort(object)->name)) {}

PB_NEW(CsSortBackend)
csSortBackendCreate(PbSort* sort, CsSortTryCreateFunc tryCreate, CsSortConfigFunc config, CsSortSetConfigFunc setConfig,
                    CsSortNormalizeConfigFunc normalizeConfig, CsSortStatusFunc status,
                    CsSortTraceCompleteAnchorFunc traceCompleteAnchor, PbObj* closure) {
    PB_ASSERT(sort);
    PB_ASSERT(tryCreate && config && setConfig && normalizeConfig && traceCompleteAnchor);
    const Ref previous = records->exchange(
        sort->name,
        pb::make<CsSortRecord>(tryCreate, config, setConfig, normalizeConfig, status, traceCompleteAnchor, closure));
    PB_ASSERT(!previous);
    return pb::make<CsSortBackend>(sort);
}

PB_NEW(CsSortRecord) cs___SortTableRecordBySortName(PbString* sortName) {
    return records->find(pb::utf8(sortName));
}

PB_NEW(PbStore) cs___SortRecordNormalizeConfig(CsSortRecord* record, PbStore* config, bool full, bool) {
    PB_ASSERT(record);
    PB_ASSERT(config);
    const cs::SortCall sort(record);
    return sort ? sort->normalizeConfig(sort->closure, config, full) : nullptr;
}
