/// Stores in terms of their entries, each of which is a pb::StoreValue or a PbStore.
#pragma once

#include <pb/pb_store.h>

#include "base/store_value.hpp"

/// How many levels of stores the decoders read. It bounds their recursion.
constexpr int PB___STORE_MAX_DEPTH = 100;

/// A keyed store of a dictionary from valid addresses to entries.
Ref<PbStore> pb___StoreCreateKeyed(PbDict* entries);

/// Borrowed; null when the address is absent.
PbObj* pb___StoreEntry(PbStore* store, PbString* address);
/// Borrowed.
PbObj* pb___StoreEntryAt(PbStore* store, int64_t index);
/// Borrowed; null when the address is absent or the entry is a sub-store.
pb::StoreValue* pb___StoreValue(PbStore* store, PbString* address);
pb::StoreValue* pb___StoreValueAt(PbStore* store, int64_t index);

/// The entry may be the store itself, which then stands for the value that it had before the call.
void pb___StoreSetEntry(PbStore** store, PbString* address, Ref<PbObj> entry);
void pb___StoreSetEntryAt(PbStore** store, int64_t index, Ref<PbObj> entry);
void pb___StoreInsertEntry(PbStore** store, int64_t index, Ref<PbObj> entry);
void pb___StoreAppendEntry(PbStore** store, Ref<PbObj> entry);
