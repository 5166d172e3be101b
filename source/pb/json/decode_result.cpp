/*
 * Carries the outcome of a decoding, which is either a value or an error. The two creators are the
 * only makers here, and each asserts its argument and leaves the other field null, so exactly one
 * field is set. The predicates rely on that.
 */
#include <pb/pb_json_decode_result.h>

#include <pb/cxx/object.hpp>

struct PbJsonDecodeResult : pb::Object<PbJsonDecodeResult> {
    Ref<PbJsonValue> value;
    Ref<PbJsonDecodeError> error;
};
PB_DEFINE_CLASS(PbJsonDecodeResult, pbJsonDecodeResult, PB_JSON_DECODE_RESULT);

PB_NEW(PbJsonDecodeResult) pbJsonDecodeResultCreateSuccess(PbJsonValue* value) {
    PB_ASSERT(value);
    return pb::make<PbJsonDecodeResult>(value, nullptr);
}

PB_NEW(PbJsonDecodeResult) pbJsonDecodeResultCreateError(PbJsonDecodeError* err) {
    PB_ASSERT(err);
    return pb::make<PbJsonDecodeResult>(nullptr, err);
}

bool pbJsonDecodeResultIsSuccess(PbJsonDecodeResult* result) {
    return pbJsonDecodeResultHasValue(result);
}

bool pbJsonDecodeResultIsError(PbJsonDecodeResult* result) {
    return pbJsonDecodeResultHasError(result);
}

// Null for an error result, so callers should ask pbJsonDecodeResultIsSuccess first.
PB_NEW(PbJsonValue) pbJsonDecodeResultValue(PbJsonDecodeResult* result) {
    PB_ASSERT(result);
    return result->value;
}

bool pbJsonDecodeResultHasValue(PbJsonDecodeResult* result) {
    PB_ASSERT(result);
    return result->value != nullptr;
}

// Null for a success, the mirror image of pbJsonDecodeResultValue.
PB_NEW(PbJsonDecodeError) pbJsonDecodeResultError(PbJsonDecodeResult* result) {
    PB_ASSERT(result);
    return result->error;
}

bool pbJsonDecodeResultHasError(PbJsonDecodeResult* result) {
    PB_ASSERT(result);
    return result->error != nullptr;
}
