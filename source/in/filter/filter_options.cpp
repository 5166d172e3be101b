/*
 * Holds what configures a filter: its entries, a stack given as an object or by name, and two
 * settings with defaults. The changing functions take the address of the caller's pointer and
 * write through `pb::unshare`, while the store and restore functions carry the same four keys in
 * both directions.
 */
#include <in/in_filter_options.h>

#include <cs/cs_object.h>
#include <cs/cxx/store.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

#include "base/list.hpp"

// The second template argument of each setting is its default: true for the address permission,
// 600000 for the interval.
struct InFilterOptions : pb::Object<InFilterOptions> {
    Ref<PbVector> entries = pbVectorCreate();
    Ref<InStack> stack;
    Ref<PbString> stackName;
    pb::Setting<bool, true> stackAddressPermitted;
    pb::Setting<int64_t, 600000> rebuildInterval;
};
PB_DEFINE_CLASS(InFilterOptions, inFilterOptions, IN_FILTER_OPTIONS);

IN_DEFINE_LIST(
    InFilterOptions,
    inFilterOptionsEntriesLength,
    inFilterOptionsEntriesVector,
    inFilterOptionsEntryAt,
    entries,
    InFilterEntry);

// Index 0 puts the entry first, and an index equal to the length puts it last: with three entries,
// appending inserts at 3.
void inFilterOptionsInsertEntry(InFilterOptions** self, int64_t index, InFilterEntry* entry) {
    PB_ASSERT(entry);
    pbVectorInsertObj(pb::unshare(self).entries.slot(), index, pb::obj(entry));
}

void inFilterOptionsPrependEntry(InFilterOptions** self, InFilterEntry* entry) {
    inFilterOptionsInsertEntry(self, 0, entry);
}

// Checks `self` itself because the length is read through `*self` before the insertion gets to
// run.
void inFilterOptionsAppendEntry(InFilterOptions** self, InFilterEntry* entry) {
    PB_ASSERT(self);
    inFilterOptionsInsertEntry(self, inFilterOptionsEntriesLength(*self), entry);
}

IN_DEFINE_LIST_CHANGES(
    InFilterOptions,
    inFilterOptionsSetEntryAt,
    inFilterOptionsDelEntryAt,
    inFilterOptionsClearEntries,
    entries,
    InFilterEntry,
    entry,
    entry,
    "entry");

// The whole vector is replaced, so its elements are checked first: readers such as `FilterRebuild`
// iterate over it as `InFilterEntry` without testing each one.
void inFilterOptionsSetEntriesVector(InFilterOptions** self, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, inFilterEntrySort()), "pbVectorContainsOnly( vec, inFilterEntrySort() )");
    pb::unshare(self).entries = vec;
}

PB_DEFINE_OPTIONAL(
    InFilterOptions,
    inFilterOptionsStack,
    inFilterOptionsSetStack,
    inFilterOptionsHasStack,
    inFilterOptionsDelStack,
    stack);
PB_DEFINE_CHECKED_OPTIONAL(
    InFilterOptions,
    inFilterOptionsStackName,
    inFilterOptionsSetStackName,
    inFilterOptionsHasStackName,
    inFilterOptionsDelStackName,
    stackName,
    csObjectRecordNameOk( stackName ));
PB_DEFINE_SETTING(
    InFilterOptions,
    inFilterOptionsStackAddressPermitted,
    inFilterOptionsStackAddressPermittedDefault,
    inFilterOptionsSetStackAddressPermitted,
    inFilterOptionsSetStackAddressPermittedDefault,
    stackAddressPermitted);
// An interval of 1 is the smallest that passes the check; 0 and negative values do not.
PB_DEFINE_CHECKED_SETTING(
    InFilterOptions,
    inFilterOptionsRebuildInterval,
    inFilterOptionsRebuildIntervalDefault,
    inFilterOptionsSetRebuildInterval,
    inFilterOptionsSetRebuildIntervalDefault,
    rebuildInterval,
    interval,
    interval > 0);

PB_DEFINE_CREATE(InFilterOptions, inFilterOptionsCreate, inFilterOptionsCreateFrom);

// `full` affects just the two settings. The stack object has no key here, so of the two ways to
// give a stack, the name alone survives a round trip.
PB_NEW(PbStore) inFilterOptionsStore(InFilterOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "entries", in::storeList(options->entries, inFilterEntryStore));
    pb::put(store, "stackName", options->stackName);
    pb::put(store, "stackAddressPermitted", options->stackAddressPermitted.stored(full));
    pb::put(store, "rebuildInterval", options->rebuildInterval.stored(full));
    return store;
}

// Reads the keys that `inFilterOptionsStore` writes, so a key added to one belongs in the other.
// `stack` stays unset.
PB_NEW(InFilterOptions) inFilterOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InFilterOptions>();
    options->entries = in::restoreList(pb::readStore(store, "entries"), inFilterEntryTryRestore);
    options->stackName = cs::readObjectName(store, "stackName");
    options->stackAddressPermitted.restore(pb::readBool(store, "stackAddressPermitted"));
    options->rebuildInterval.restore(pb::readInt(store, "rebuildInterval", 1));
    return options;
}
