#include <cs/cs_condition.h>

#include <cs/cs_object.h>
#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <pb/cxx/store.hpp>
#include <tr/cxx/stream.hpp>

#include "components.hpp"
#include "object_table.hpp"

struct CsCondition : pb::Object<CsCondition> {
    tr::Stream trace;
    pb::Lock lock;
    bool value = false;
    Ref<PbSignal> update = pbSignalCreate();
};
PB_DEFINE_CLASS(CsCondition, csCondition, CS_CONDITION);

struct CsConditionObserver : pb::Object<CsConditionObserver> {
    tr::Stream trace;
    Ref<CsObjectObserver> objectObserver = csObjectObserverCreateWithRequiredSort(csConditionSort());

    Ref<CsCondition> condition() const { return pb::as<CsCondition>(csObjectObserverObject(objectObserver)); }
};
PB_DEFINE_CLASS(CsConditionObserver, csConditionObserver, CS_CONDITION_OBSERVER);

PB_NEW(CsCondition) csConditionCreate(bool value, TrAnchor* anchor) {
    Ref condition = pb::make<CsCondition>(tr::Stream("CS_CONDITION", anchor));
    csConditionSetValue(condition, value);
    return condition;
}

bool csConditionValue(CsCondition* condition) {
    PB_ASSERT(condition);
    pb::LockGuard guard(&condition->lock);
    return condition->value;
}

void csConditionSetValue(CsCondition* condition, bool value) {
    PB_ASSERT(condition);
    pb::LockGuard guard(&condition->lock);
    if (std::exchange(condition->value, value) != value) {
        trStreamSetPropertyCstrBool(condition->trace, "csConditionValue", -1, value);
        pb::assertAndRenew(condition->update);
    }
}

PB_NEW(CsConditionObserver) csConditionObserverCreate(TrAnchor* anchor) {
    return pb::make<CsConditionObserver>(tr::Stream("CS_CONDITION_OBSERVER", anchor));
}

void csConditionObserverConfigure(CsConditionObserver* observer, PbString* name, CsCondition* condition) {
    PB_ASSERT(observer);
    observer->trace.property("csConditionName", "%s", name);
    csObjectObserverConfigure(observer->objectObserver, name, pb::obj(condition));
}

bool csConditionObserverConditionValueWithFallback(CsConditionObserver* observer, bool whenNotConfigured,
                                                   bool whenNotFound) {
    PB_ASSERT(observer);
    if (const Ref condition = observer->condition()) {
        return csConditionValue(condition);
    }
    return cs::observerConfigured(observer->objectObserver) ? whenNotFound : whenNotConfigured;
}

void csConditionObserverUpdateAddSignalable(CsConditionObserver* observer, PbSignalable* signalable) {
    PB_ASSERT(observer);
    csObjectObserverUpdateAddSignalable(observer->objectObserver, signalable);
    if (const Ref condition = observer->condition()) {
        pb::LockGuard guard(&condition->lock);
        pbSignalAddSignalable(condition->update, signalable);
    }
}

namespace {

// A condition has no options class: its normalised configuration store serves as one.

bool valueIn(PbStore* config) {
    return pb::readBool(config, "value").value_or(false);
}

PB_NEW(PbStore) configWith(bool value) {
    Ref config = pbStoreCreate();
    pb::put(config, "value", value);
    return config;
}

PB_NEW(PbStore) normalize(PbStore* config) {
    return configWith(valueIn(config));
}

PB_NEW(CsCondition) create(PbStore* config, TrAnchor* anchor) {
    return csConditionCreate(valueIn(config), anchor);
}

PB_NEW(PbStore) configOf(CsCondition* condition) {
    return configWith(csConditionValue(condition));
}

void setConfig(CsCondition* condition, PbStore* config) {
    csConditionSetValue(condition, valueIn(config));
}

void traceCompleteAnchor(CsCondition* condition, TrAnchor* anchor) {
    condition->trace.complete(anchor);
}

constinit cs::SortBackend<CsCondition, create, configOf, setConfig, normalize, normalize, traceCompleteAnchor> backend;

}  // namespace

PB_DEFINE_COMPONENT(cs___ConditionBackend, backend);
