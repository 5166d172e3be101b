#include <cs/cs_status.h>

#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>
#include <pb/cxx/store.hpp>
#include <tr/cxx/stream.hpp>

struct CsStatusItems : pb::Object<CsStatusItems> {
    Ref<PbStore> store;

    int64_t compare(const CsStatusItems& other) const { return pb::compare(store, other.store); }
};
PB_DEFINE_CLASS(CsStatusItems, csStatusItems, CS_STATUS_ITEMS);

struct CsStatus : pb::Object<CsStatus> {
    pb::Lock lock;
    Ref<PbStore> items;
    bool end = false;
    Ref<PbSignal> update = pbSignalCreate();
};
PB_DEFINE_CLASS(CsStatus, csStatus, CS_STATUS);

struct CsStatusReporter : pb::Object<CsStatusReporter> {
    tr::Stream trace;
    Ref<CsStatus> status = pb::make<CsStatus>();

    ~CsStatusReporter() {
        pb::LockGuard guard(&status->lock);
        status->items = nullptr;
        status->end = true;
        pb::assertAndRenew(status->update);
    }
};
PB_DEFINE_CLASS(CsStatusReporter, csStatusReporter, CS_STATUS_REPORTER);

namespace {

/// Observers hear of an edit only if it changes something.
void editItems(CsStatusReporter* reporter, auto edit) {
    PB_ASSERT(reporter);
    CsStatus& status = *reporter->status;
    pb::LockGuard guard(&status.lock);
    Ref items = status.items ? status.items : Ref(pbStoreCreate());
    edit(items);
    if (!pb::equal(status.items, items)) {
        status.items = items;
        reporter->trace.property("csStatusItems", items);
        pb::assertAndRenew(status.update);
    }
}

pb::LockGuard lock(CsStatus* status) {
    PB_ASSERT(status);
    return pb::LockGuard(&status->lock);
}

}  // namespace

PB_NEW(CsStatusReporter) csStatusReporterCreate(TrAnchor* anchor) {
    return pb::make<CsStatusReporter>(tr::Stream("CS_STATUS_REPORTER", anchor));
}

PB_NEW(CsStatus) csStatusReporterStatus(CsStatusReporter* reporter) {
    PB_ASSERT(reporter);
    return reporter->status;
}

void csStatusReporterSetUp(CsStatusReporter* reporter, bool up) {
    editItems(reporter, [&](Ref<PbStore>& items) { pb::put(items, "up", up); });
}

void csStatusReporterSetItemCstrString(CsStatusReporter* reporter, const char* name, int64_t nameLength,
                                       PbString* value) {
    editItems(reporter, [&](Ref<PbStore>& items) { pbStoreSetValueCstr(items.slot(), name, nameLength, value); });
}

void csStatusReporterDelItemCstr(CsStatusReporter* reporter, const char* name, int64_t nameLength) {
    editItems(reporter, [&](Ref<PbStore>& items) { pbStoreDelCstr(items.slot(), name, nameLength); });
}

PB_NEW(CsStatusItems) csStatusItems(CsStatus* status) {
    const auto guard = lock(status);
    return status->items ? pb::make<CsStatusItems>(status->items) : nullptr;
}

PB_NEW(PbStore) csStatusItemsStore(CsStatusItems* items) {
    PB_ASSERT(items);
    return items->store;
}

bool csStatusEnd(CsStatus* status) {
    const auto guard = lock(status);
    return status->end;
}

void csStatusUpdateAddSignalable(CsStatus* status, PbSignalable* signalable) {
    const auto guard = lock(status);
    pbSignalAddSignalable(status->update, signalable);
}
