#include "module_table.hpp"

#include <cs/cs_status.h>
#include <pb/pb_runtime_modules.h>
#include <pb/pb_store.h>
#include <pb/cxx/object.hpp>

#include "components.hpp"
#include "registry.hpp"

/// A module without a backend has a record without functions.
struct CsModuleRecord : pb::Object<CsModuleRecord> {
    CsModuleConfigFunc config = nullptr;
    CsModuleSetConfigFunc setConfig = nullptr;
    CsModuleInfoFunc info = nullptr;
    CsModuleStatusFunc status = nullptr;
    Ref<PbObj> closure;
};
PB_DEFINE_CLASS(CsModuleRecord, cs___ModuleRecord, CS___MODULE_RECORD);

namespace {

constinit pb::State<cs::Registry<CsModuleRecord>> records;

Ref<CsModuleRecord> recordOrBlank(PbString* moduleName) {
    const Ref record = records->find(pb::utf8(moduleName));
    return record ? record : pb::make<CsModuleRecord>();
}

}  // namespace

PB_DEFINE_COMPONENT(cs___ModuleTable, records);

struct CsModuleBackend : pb::Object<CsModuleBackend> {
    const char* moduleName;

    ~CsModuleBackend() { records->exchange(moduleName, nullptr); }
};
PB_DEFINE_CLASS(CsModuleBackend, csModuleBackend, CS_MODULE_BACKEND);

PB_NEW(CsModuleBackend)
csModuleBackendCreate(PbModule* module, CsModuleConfigFunc config, CsModuleSetConfigFunc setConfig,
                      CsModuleInfoFunc info, CsModuleStatusFunc status, PbObj* closure) {
    PB_ASSERT(module);
    const char* name = module->moduleRecord->name;
    const Ref previous = records->exchange(name, pb::make<CsModuleRecord>(config, setConfig, info, status, closure));
    PB_ASSERT(!previous);
    return pb::make<CsModuleBackend>(name);
}

PB_NEW(PbStore) csModuleConfigByModuleName(PbString* moduleName, bool full, bool) {
    const Ref record = recordOrBlank(moduleName);
    return record->config ? record->config(record->closure, full) : pbStoreCreate();
}

PB_NEW(PbStore) csModuleInfoByModuleName(PbString* moduleName) {
    const Ref record = recordOrBlank(moduleName);
    return record->info ? record->info(record->closure) : pbStoreCreate();
}

PB_NEW(CsStatus) csModuleStatusByModuleName(PbString* moduleName) {
    return cs___ModuleRecordStatus(recordOrBlank(moduleName));
}

PB_NEW(CsModuleRecord) cs___ModuleTableRecordByModuleName(PbString* moduleName) {
    if (!Ref(pbRuntimeModule(moduleName))) {
        return nullptr;
    }
    return recordOrBlank(moduleName);
}

PB_NEW(CsStatus) cs___ModuleRecordStatus(CsModuleRecord* record) {
    PB_ASSERT(record);
    return record->status ? record->status(record->closure) : nullptr;
}

void cs::setModuleConfig(PbString* moduleName, PbStore* config) {
    if (const Ref record = recordOrBlank(moduleName); record->setConfig) {
        record->setConfig(record->closure, config);
    }
}
