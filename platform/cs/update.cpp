#include <cs/cs_update.h>

#include <cs/cs_object.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <vector>

struct CsUpdate : pb::Object<CsUpdate> {
    Ref<PbStore> configuration;
};
PB_DEFINE_CLASS(CsUpdate, csUpdate, CS_UPDATE);

struct CsUpdateObject : pb::Object<CsUpdateObject> {
    Ref<PbStore> record;  ///< With whatever else is stored beside "sort" and "config".
};
PB_DEFINE_CLASS(CsUpdateObject, csUpdateObject, CS_UPDATE_OBJECT);

struct CsUpdateObjects : pb::Object<CsUpdateObjects> {
    std::vector<pb::StoreEntry> entries;
};
PB_DEFINE_CLASS(CsUpdateObjects, csUpdateObjects, CS_UPDATE_OBJECTS);

namespace {

Ref<PbStore> section(CsUpdate* update, const char* address) {
    PB_ASSERT(update);
    return pb::readStore(update->configuration, address);
}

/// Edits a sub-store, which is made if it is missing. It is taken out of its parent meanwhile: were it shared, each
/// edit would copy it, and a migration of many objects would take quadratic time.
void editSubStore(Ref<PbStore>& parent, const char* address, auto edit) {
    Ref subStore = pb::readStore(parent, address);
    if (!subStore) {
        subStore = pbStoreCreate();
    }
    pbStoreSetValueNullCstr(parent.slot(), address, -1);
    edit(subStore);
    pb::put(parent, address, subStore);
}

/// A null sort name selects all.
Ref<CsUpdateObjects> selectObjects(CsUpdate* update, PbString* sortName) {
    Ref objects = pb::make<CsUpdateObjects>();
    for (const pb::StoreEntry& entry : pb::entries(section(update, "objects"))) {
        const Ref sort = pb::readText(entry.store, "sort");
        if (sort && (!sortName || pb::equal(sort, sortName))) {
            objects->entries.push_back(entry);
        }
    }
    return objects;
}

const pb::StoreEntry& entryAt(CsUpdateObjects* objects, int64_t index) {
    PB_ASSERT_AS(index >= 0 && index < csUpdateObjectsLength(objects),
                 "index >= 0 && index < csUpdateObjectsLength( objects )");
    return objects->entries[index];
}

}  // namespace

PB_NEW(CsUpdate) csUpdateCreate(PbStore* configuration) {
    PB_ASSERT(configuration);
    return pb::make<CsUpdate>(configuration);
}

PB_NEW(PbStore) csUpdateCurrent(CsUpdate* update) {
    PB_ASSERT(update);
    return update->configuration;
}

void csUpdateSetCurrent(CsUpdate** update, PbStore* configuration) {
    PB_ASSERT(configuration);
    pb::unshare(update).configuration = configuration;
}

PB_NEW(PbModuleVersion) csUpdateModuleVersion(CsUpdate* update, PbModule* module) {
    PB_ASSERT(module);
    const Ref text = pb::readText(pb::readStore(section(update, "modules"), module->moduleRecord->name), "version");
    return text ? pbModuleVersionTryCreateFromString(text) : nullptr;
}

void csUpdateSetModuleVersion(CsUpdate** update, PbModule* module, PbModuleVersion* version) {
    PB_ASSERT(module);
    editSubStore(pb::unshare(update).configuration, "modules", [&](Ref<PbStore>& modules) {
        editSubStore(modules, module->moduleRecord->name,
                     [&](Ref<PbStore>& record) { pb::put(record, "version", pbModuleVersionToString(version)); });
    });
}

PB_NEW(CsUpdateObject) csUpdateObject(CsUpdate* update, PbString* name) {
    const Ref objects = section(update, "objects");
    const Ref record = objects && csObjectRecordNameOk(name) ? pbStoreStore(objects, name) : nullptr;
    return pb::readText(record, "sort") ? pb::make<CsUpdateObject>(record) : nullptr;
}

void csUpdateSetObject(CsUpdate** update, PbString* name, CsUpdateObject* object) {
    PB_ASSERT(object);
    editSubStore(pb::unshare(update).configuration, "objects",
                 [&](Ref<PbStore>& objects) { pbStoreSetStore(objects.slot(), name, object->record); });
}

PB_NEW(PbString) csUpdateObjectSortName(CsUpdateObject* object) {
    PB_ASSERT(object);
    return pb::readText(object->record, "sort");
}

PB_NEW(PbStore) csUpdateObjectConfig(CsUpdateObject* object) {
    PB_ASSERT(object);
    const Ref config = pb::readStore(object->record, "config");
    return config ? config : Ref(pbStoreCreate());
}

void csUpdateObjectSetConfig(CsUpdateObject** object, PbStore* config) {
    pbStoreSetStoreCstr(pb::unshare(object).record.slot(), "config", -1, config);
}

PB_NEW(CsUpdateObjects) csUpdateObjects(CsUpdate* update) {
    return selectObjects(update, nullptr);
}

PB_NEW(CsUpdateObjects) csUpdateObjectsBySort(CsUpdate* update, PbSort* sort) {
    return selectObjects(update, Ref(pbSortName(sort)));
}

PB_NEW(CsUpdateObjects) csUpdateObjectsBySortName(CsUpdate* update, PbString* sortName) {
    PB_ASSERT(sortName);
    return selectObjects(update, sortName);
}

int64_t csUpdateObjectsLength(CsUpdateObjects* objects) {
    PB_ASSERT(objects);
    return std::ssize(objects->entries);
}

PB_NEW(PbString) csUpdateObjectsNameAt(CsUpdateObjects* objects, int64_t index) {
    return entryAt(objects, index).address;
}

PB_NEW(CsUpdateObject) csUpdateObjectsObjectAt(CsUpdateObjects* objects, int64_t index) {
    return pb::make<CsUpdateObject>(entryAt(objects, index).store);
}
