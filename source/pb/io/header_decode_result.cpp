/*
 * Carries the outcome of decoding a header in one of two forms. A success has the header, the
 * bytes behind it and the location where those bytes begin; a failure has an error alone. The two
 * creators keep the forms apart, and the presence of the error is what tells them apart later.
 */
#include <pb/pb_header_decode_result.h>

#include <pb/cxx/object.hpp>

struct PbHeaderDecodeResult : pb::Object<PbHeaderDecodeResult> {
    Ref<PbHeader> header;
    Ref<PbBuffer> trailing;
    Ref<PbLocation> trailingBaseLocation;
    // Null on success; the other three fields are null exactly when this one is set.
    Ref<PbHeaderDecodeError> error;
};
PB_DEFINE_CLASS(PbHeaderDecodeResult, pbHeaderDecodeResult, PB_HEADER_DECODE_RESULT);

PB_NEW(PbHeaderDecodeResult) pbHeaderDecodeResultCreateSuccess(PbHeader* header, PbBuffer* trailing,
                                                               PbLocation* trailingBaseLocation) {
    PB_ASSERT(header);
    PB_ASSERT(trailing);
    PB_ASSERT(trailingBaseLocation);
    // The error is left out and so stays null, which marks the result as a success.
    return pb::make<PbHeaderDecodeResult>(header, trailing, trailingBaseLocation);
}

PB_NEW(PbHeaderDecodeResult) pbHeaderDecodeResultCreateError(PbHeaderDecodeError* error) {
    PB_ASSERT(error);
    return pb::make<PbHeaderDecodeResult>(nullptr, nullptr, nullptr, error);
}

// Asks for the error rather than the header, so this and `pbHeaderDecodeResultIsError` are
// opposites for any result.
bool pbHeaderDecodeResultIsSuccess(PbHeaderDecodeResult* result) {
    return !pbHeaderDecodeResultHasError(result);
}

bool pbHeaderDecodeResultIsError(PbHeaderDecodeResult* result) {
    return pbHeaderDecodeResultHasError(result);
}

PB_NEW(PbHeader) pbHeaderDecodeResultHeader(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    // Null on failure, which `pbHeaderTryDecode` returns as its own sign of failure.
    return result->header;
}

bool pbHeaderDecodeResultHasHeader(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    return result->header;
}

PB_NEW(PbBuffer) pbHeaderDecodeResultTrailing(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    return result->trailing;
}

bool pbHeaderDecodeResultHasTrailing(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    return result->trailing;
}

PB_NEW(PbLocation) pbHeaderDecodeResultTrailingBaseLocation(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    return result->trailingBaseLocation;
}

bool pbHeaderDecodeResultHasTrailingBaseLocation(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    return result->trailingBaseLocation;
}

PB_NEW(PbHeaderDecodeError) pbHeaderDecodeResultError(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    return result->error;
}

bool pbHeaderDecodeResultHasError(PbHeaderDecodeResult* result) {
    PB_ASSERT(result);
    return result->error;
}

PB_NEW(PbMessage) pbHeaderDecodeResultErrorToMessage(PbHeaderDecodeResult* result) {
    // Also catches a null result, through the assertion in `pbHeaderDecodeResultHasError`, before
    // the error is read below.
    PB_ASSERT_AS(pbHeaderDecodeResultIsError(result), "pbHeaderDecodeResultIsError( result )");
    return pbHeaderDecodeErrorToMessage(result->error);
}
