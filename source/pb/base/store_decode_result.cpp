/*
 * Carries the outcome of decoding a store: either a store, with its header if there was one, or an
 * error. The two creating functions assert the part that their outcome requires, and leave the
 * other side null. No flag is kept, so success means just that the error is null.
 */
#include <pb/pb_store_decode_result.h>

#include <pb/cxx/object.hpp>

struct PbStoreDecodeResult : pb::Object<PbStoreDecodeResult> {
    Ref<PbStore> store;
    Ref<PbStoreHeader> header;
    Ref<PbStoreDecodeError> error;
};
PB_DEFINE_CLASS(PbStoreDecodeResult, pbStoreDecodeResult, PB_STORE_DECODE_RESULT);

PB_NEW(PbStoreDecodeResult) pbStoreDecodeResultCreateSuccess(PbStore* store, PbStoreHeader* storeHeader) {
    PB_ASSERT(store);
    return pb::make<PbStoreDecodeResult>(store, storeHeader);
}

PB_NEW(PbStoreDecodeResult) pbStoreDecodeResultCreateError(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return pb::make<PbStoreDecodeResult>(nullptr, nullptr, error);
}

bool pbStoreDecodeResultIsSuccess(PbStoreDecodeResult* result) {
    return !pbStoreDecodeResultHasError(result);
}

bool pbStoreDecodeResultIsError(PbStoreDecodeResult* result) {
    return pbStoreDecodeResultHasError(result);
}

// Null for an error, which lets pbStoreTryDecode return it without a check of its own.
PB_NEW(PbStore) pbStoreDecodeResultStore(PbStoreDecodeResult* result) {
    PB_ASSERT(result);
    return result->store;
}

bool pbStoreDecodeResultHasStore(PbStoreDecodeResult* result) {
    PB_ASSERT(result);
    return result->store;
}

PB_NEW(PbStoreHeader) pbStoreDecodeResultHeader(PbStoreDecodeResult* result) {
    PB_ASSERT(result);
    return result->header;
}

// False for an error, but also for a store that was read without a header, so it cannot stand in
// for a test of success.
bool pbStoreDecodeResultHasHeader(PbStoreDecodeResult* result) {
    PB_ASSERT(result);
    return result->header;
}

PB_NEW(PbStoreDecodeError) pbStoreDecodeResultError(PbStoreDecodeResult* result) {
    PB_ASSERT(result);
    return result->error;
}

bool pbStoreDecodeResultHasError(PbStoreDecodeResult* result) {
    PB_ASSERT(result);
    return result->error;
}
