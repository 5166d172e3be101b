#include <cs/cs_object.h>

#include <pb/pb_store.h>
#include <pb/pb_vector.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <set>

#include "components.hpp"
#include "object_table.hpp"
#include "registry.hpp"
#include "sort_table.hpp"

namespace {

struct ObjectTable {
    cs::Registry<PbObj> objects;

    pb::Lock observersLock;  ///< Guards the set, and the members of every observer.
    std::set<CsObjectObserver*> observers;
};

constinit pb::State<ObjectTable> table;

}  // namespace

PB_DEFINE_COMPONENT(cs___ObjectTable, table);

struct CsObjectObserver : pb::Object<CsObjectObserver> {
    PbSort* requiredSort;
    Ref<PbString> name;
    Ref<PbObj> object;
    Ref<PbSignal> update = pbSignalCreate();

    ~CsObjectObserver() {
        pb::LockGuard guard(&table->observersLock);
        table->observers.erase(this);
    }
};
PB_DEFINE_CLASS(CsObjectObserver, csObjectObserver, CS_OBJECT_OBSERVER);

namespace {

void setObject(PbString* name, PbObj* object) {
    const Ref previous = table->objects.exchange(pb::utf8(name), object);
    pb::LockGuard guard(&table->observersLock);
    for (CsObjectObserver* observer : table->observers) {
        if (!observer->object && pb::equal(observer->name, name)) {
            pb::assertAndRenew(observer->update);
        }
    }
}

Ref<CsObjectObserver> createObserver(PbSort* requiredSort) {
    Ref observer = pb::make<CsObjectObserver>(requiredSort);
    pb::LockGuard guard(&table->observersLock);
    table->observers.insert(observer);
    return observer;
}

}  // namespace

bool csObjectRecordNameOk(PbString* name) {
    return pbStoreAddressOk(name);
}

PB_NEW(PbObj) csObjectTableTryCreateObject(PbString* name, PbString* sortName, PbStore* config) {
    PB_ASSERT_AS(csObjectRecordNameOk(name), "csObjectRecordNameOk( name )");
    const cs::SortCall sort(cs___SortTableRecordBySortName(sortName));
    if (!sort) {
        return nullptr;
    }
    const tr::Stream trace("CS___OBJECT_RECORD");
    trace.property("csObjectName", "%s", name);
    Ref object = sort->tryCreate(sort->closure, config, trace.anchor());
    if (object) {
        setObject(name, object);
    }
    return object;
}

void csObjectTableDelObject(PbString* name) {
    setObject(name, nullptr);
}

PB_NEW(PbObj) csObjectTableLookupObjectByName(PbString* name) {
    return table->objects.find(pb::utf8(name));
}

PB_NEW(PbVector) cs::objectNames() {
    Ref names = pbVectorCreate();
    for (const auto& [name, object] : table->objects.snapshot()) {
        pbVectorAppendString(names.slot(), pb::string(name));
    }
    return names;
}

PB_NEW(PbStore) csObjectConfig(PbObj* object, bool full) {
    const cs::SortCall sort(object);
    return sort ? sort->config(sort->closure, object, full) : nullptr;
}

void csObjectSetConfig(PbObj* object, PbStore* config) {
    PB_ASSERT(config);
    if (const cs::SortCall sort(object); sort) {
        sort->setConfig(sort->closure, object, config);
    }
}

PB_NEW(CsStatus) csObjectStatus(PbObj* object) {
    const cs::SortCall sort(object);
    return sort && sort->status ? sort->status(sort->closure, object) : nullptr;
}

void csObjectTraceCompleteAnchor(PbObj* object, TrAnchor* anchor) {
    if (const cs::SortCall sort(object); sort) {
        sort->traceCompleteAnchor(sort->closure, object, anchor);
    }
}

PB_NEW(CsObjectObserver) csObjectObserverCreate() {
    return createObserver(nullptr);
}

PB_NEW(CsObjectObserver) csObjectObserverCreateWithRequiredSort(PbSort* sort) {
    PB_ASSERT(sort);
    return createObserver(sort);
}

void csObjectObserverConfigure(CsObjectObserver* observer, PbString* name, PbObj* object) {
    PB_ASSERT(observer);
    Ref<PbObj> previous;  // Outlives the guard: freeing it may free observers.
    pb::LockGuard guard(&table->observersLock);
    if (observer->object != object || !pb::equal(observer->name, name)) {
        observer->name = name;
        previous = std::exchange(observer->object, object);
        pb::assertAndRenew(observer->update);
    }
}

bool cs::observerConfigured(CsObjectObserver* observer) {
    PB_ASSERT(observer);
    pb::LockGuard guard(&table->observersLock);
    return observer->name || observer->object;
}

PB_NEW(PbObj) csObjectObserverObject(CsObjectObserver* observer) {
    PB_ASSERT(observer);
    pb::LockGuard guard(&table->observersLock);
    const Ref name = observer->name;
    Ref object = observer->object;
    guard.leave();

    if (!object && name) {
        object = csObjectTableLookupObjectByName(name);
    }
    if (object && observer->requiredSort && pbObjSort(object) != observer->requiredSort) {
        return nullptr;
    }
    return object;
}

void csObjectObserverUpdateAddSignalable(CsObjectObserver* observer, PbSignalable* signalable) {
    PB_ASSERT(observer);
    pb::LockGuard guard(&table->observersLock);
    pbSignalAddSignalable(observer->update, signalable);
}
