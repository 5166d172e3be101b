// The typed writes of entries: each kind of entry, put in each way.
#include <pb/pb_store.h>

#include "base/store.hpp"

void pbStoreSetValue(PbStore** store, PbString* address, PbString* value) {
    pb___StoreSetEntry(store, address, pb___StoreValueCreate(value).obj());
}

void pbStoreSetValueNull(PbStore** store, PbString* address) {
    pb___StoreSetEntry(store, address, pb___StoreValueCreateNull().obj());
}

void pbStoreSetValueBool(PbStore** store, PbString* address, bool value) {
    pb___StoreSetEntry(store, address, pb___StoreValueCreateBool(value).obj());
}

void pbStoreSetValueInt(PbStore** store, PbString* address, int64_t value) {
    pb___StoreSetEntry(store, address, pb___StoreValueCreateInt(value).obj());
}

void pbStoreSetValueReal(PbStore** store, PbString* address, double value) {
    pb___StoreSetEntry(store, address, pb___StoreValueCreateReal(value).obj());
}

void pbStoreSetStore(PbStore** store, PbString* address, PbStore* subStore) {
    pb___StoreSetEntry(store, address, pb::obj(subStore));
}

void pbStoreSetValueAt(PbStore** store, int64_t index, PbString* value) {
    pb___StoreSetEntryAt(store, index, pb___StoreValueCreate(value).obj());
}

void pbStoreSetValueNullAt(PbStore** store, int64_t index) {
    pb___StoreSetEntryAt(store, index, pb___StoreValueCreateNull().obj());
}

void pbStoreSetValueBoolAt(PbStore** store, int64_t index, bool value) {
    pb___StoreSetEntryAt(store, index, pb___StoreValueCreateBool(value).obj());
}

void pbStoreSetValueIntAt(PbStore** store, int64_t index, int64_t value) {
    pb___StoreSetEntryAt(store, index, pb___StoreValueCreateInt(value).obj());
}

void pbStoreSetValueRealAt(PbStore** store, int64_t index, double value) {
    pb___StoreSetEntryAt(store, index, pb___StoreValueCreateReal(value).obj());
}

void pbStoreSetStoreAt(PbStore** store, int64_t index, PbStore* subStore) {
    pb___StoreSetEntryAt(store, index, pb::obj(subStore));
}

void pbStoreInsertValue(PbStore** store, int64_t index, PbString* value) {
    pb___StoreInsertEntry(store, index, pb___StoreValueCreate(value).obj());
}

void pbStoreInsertValueNull(PbStore** store, int64_t index) {
    pb___StoreInsertEntry(store, index, pb___StoreValueCreateNull().obj());
}

void pbStoreInsertValueBool(PbStore** store, int64_t index, bool value) {
    pb___StoreInsertEntry(store, index, pb___StoreValueCreateBool(value).obj());
}

void pbStoreInsertValueInt(PbStore** store, int64_t index, int64_t value) {
    pb___StoreInsertEntry(store, index, pb___StoreValueCreateInt(value).obj());
}

void pbStoreInsertValueReal(PbStore** store, int64_t index, double value) {
    pb___StoreInsertEntry(store, index, pb___StoreValueCreateReal(value).obj());
}

void pbStoreInsertStore(PbStore** store, int64_t index, PbStore* subStore) {
    pb___StoreInsertEntry(store, index, pb::obj(subStore));
}

void pbStorePrependValue(PbStore** store, PbString* value) {
    pb___StoreInsertEntry(store, 0, pb___StoreValueCreate(value).obj());
}

void pbStorePrependValueNull(PbStore** store) {
    pb___StoreInsertEntry(store, 0, pb___StoreValueCreateNull().obj());
}

void pbStorePrependValueBool(PbStore** store, bool value) {
    pb___StoreInsertEntry(store, 0, pb___StoreValueCreateBool(value).obj());
}

void pbStorePrependValueInt(PbStore** store, int64_t value) {
    pb___StoreInsertEntry(store, 0, pb___StoreValueCreateInt(value).obj());
}

void pbStorePrependValueReal(PbStore** store, double value) {
    pb___StoreInsertEntry(store, 0, pb___StoreValueCreateReal(value).obj());
}

void pbStorePrependStore(PbStore** store, PbStore* subStore) {
    pb___StoreInsertEntry(store, 0, pb::obj(subStore));
}

void pbStoreAppendValue(PbStore** store, PbString* value) {
    pb___StoreAppendEntry(store, pb___StoreValueCreate(value).obj());
}

void pbStoreAppendValueNull(PbStore** store) {
    pb___StoreAppendEntry(store, pb___StoreValueCreateNull().obj());
}

void pbStoreAppendValueBool(PbStore** store, bool value) {
    pb___StoreAppendEntry(store, pb___StoreValueCreateBool(value).obj());
}

void pbStoreAppendValueInt(PbStore** store, int64_t value) {
    pb___StoreAppendEntry(store, pb___StoreValueCreateInt(value).obj());
}

void pbStoreAppendValueReal(PbStore** store, double value) {
    pb___StoreAppendEntry(store, pb___StoreValueCreateReal(value).obj());
}

void pbStoreAppendStore(PbStore** store, PbStore* subStore) {
    pb___StoreAppendEntry(store, pb::obj(subStore));
}
