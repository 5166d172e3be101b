/// The outcome of decoding JSON: a value or an error.
#pragma once

#include <pb/pb_json_decode_error.h>
#include <pb/pb_json_value.h>

PB_DECLARE_CLASS(PB_API, PbJsonDecodeResult, pbJsonDecodeResult);

PB_API PB_NEW(PbJsonDecodeResult) pbJsonDecodeResultCreateSuccess(PbJsonValue* value);
PB_API PB_NEW(PbJsonDecodeResult) pbJsonDecodeResultCreateError(PbJsonDecodeError* err);

PB_API bool pbJsonDecodeResultIsSuccess(PbJsonDecodeResult* result);
PB_API bool pbJsonDecodeResultIsError(PbJsonDecodeResult* result);

/// What the result does not have is null.
PB_API PB_NEW(PbJsonValue) pbJsonDecodeResultValue(PbJsonDecodeResult* result);
PB_API bool pbJsonDecodeResultHasValue(PbJsonDecodeResult* result);
PB_API PB_NEW(PbJsonDecodeError) pbJsonDecodeResultError(PbJsonDecodeResult* result);
PB_API bool pbJsonDecodeResultHasError(PbJsonDecodeResult* result);
