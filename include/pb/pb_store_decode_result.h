/// The outcome of decoding a store: the store and perhaps its header, or an error.
#pragma once

#include <pb/pb_store_decode_error.h>
#include <pb/pb_store_header.h>

PB_DECLARE_CLASS(PB_API, PbStoreDecodeResult, pbStoreDecodeResult);

/// The header may be null.
PB_API PB_NEW(PbStoreDecodeResult) pbStoreDecodeResultCreateSuccess(PbStore* store, PbStoreHeader* storeHeader);
PB_API PB_NEW(PbStoreDecodeResult) pbStoreDecodeResultCreateError(PbStoreDecodeError* error);

PB_API bool pbStoreDecodeResultIsSuccess(PbStoreDecodeResult* result);
PB_API bool pbStoreDecodeResultIsError(PbStoreDecodeResult* result);

/// What the result does not have is null.
PB_API PB_NEW(PbStore) pbStoreDecodeResultStore(PbStoreDecodeResult* result);
PB_API bool pbStoreDecodeResultHasStore(PbStoreDecodeResult* result);
PB_API PB_NEW(PbStoreHeader) pbStoreDecodeResultHeader(PbStoreDecodeResult* result);
PB_API bool pbStoreDecodeResultHasHeader(PbStoreDecodeResult* result);
PB_API PB_NEW(PbStoreDecodeError) pbStoreDecodeResultError(PbStoreDecodeResult* result);
PB_API bool pbStoreDecodeResultHasError(PbStoreDecodeResult* result);
