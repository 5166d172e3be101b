/*
 * Describes why a header could not be decoded, as a code with an optional location and, for a bad
 * store, the store's own error. One table ties the codes to their names and message texts, and the
 * conversions between code and text go through it. An error becomes a message either from that
 * table or from the store error it wraps.
 */
#include <pb/pb_header_decode_error.h>

#include <pb/pb_message.h>
#include <pb/cxx/object.hpp>

#include "base/error_codes.hpp"
#include "runtime/components.hpp"

struct PbHeaderDecodeError : pb::Object<PbHeaderDecodeError> {
    int64_t code;
    Ref<PbLocation> location;
    // Set only by `pbHeaderDecodeErrorCreateWithStoreDecodeError`, together with the store code.
    Ref<PbStoreDecodeError> storeError;
};
PB_DEFINE_CLASS(PbHeaderDecodeError, pbHeaderDecodeError, PB_HEADER_DECODE_ERROR);

namespace {

// A new code needs a row here to have a name and a message text.
constexpr pb::ErrorCode codeRows[] = {
    {PB_NAME(PB_HEADER_DECODE_ERROR_CODE_HEADER_START), "leading separator line missing"},
    {PB_NAME(PB_HEADER_DECODE_ERROR_CODE_HEADER_END), "trailing separator line missing"},
    {PB_NAME(PB_HEADER_DECODE_ERROR_CODE_HEADER_END_NLF), "trailing separator line NLF unexpected"},
    {PB_NAME(PB_HEADER_DECODE_ERROR_CODE_INDICATOR), "indicator line malformed"},
    {PB_NAME(PB_HEADER_DECODE_ERROR_CODE_TYPE), "type invalid"},
    {PB_NAME(PB_HEADER_DECODE_ERROR_CODE_MODULE_VERSION), "module version invalid"},
    {PB_NAME(PB_HEADER_DECODE_ERROR_CODE_STORE), "store encoding invalid"},
};
constinit pb::ErrorCodeTable codes{codeRows};

}  // namespace

PB_DEFINE_COMPONENT(pb___HeaderDecodeErrorCode, codes);

int64_t pbHeaderDecodeErrorCodeFromString(PbString* text) {
    return codes.parse(text);
}

PB_NEW(PbString) pbHeaderDecodeErrorCodeToString(int64_t code) {
    return codes.name(code);
}

PB_NEW(PbString) pbHeaderDecodeErrorCodeMessageText(int64_t code) {
    return codes.message(code);
}

PB_NEW(PbHeaderDecodeError) pbHeaderDecodeErrorCreate(int64_t code, PbLocation* location) {
    PB_ASSERT_AS(PB_HEADER_DECODE_ERROR_CODE_OK(code), "PB_HEADER_DECODE_ERROR_CODE_OK( code )");
    // The store code is refused because this creator has no cause to attach; such an error would
    // claim a bad store without saying what was wrong with it.
    PB_ASSERT(code != PB_HEADER_DECODE_ERROR_CODE_STORE);
    return pb::make<PbHeaderDecodeError>(code, location);
}

int64_t pbHeaderDecodeErrorCode(PbHeaderDecodeError* error) {
    PB_ASSERT(error);
    return error->code;
}

PB_NEW(PbLocation) pbHeaderDecodeErrorLocation(PbHeaderDecodeError* error) {
    PB_ASSERT(error);
    return error->location;
}

bool pbHeaderDecodeErrorHasLocation(PbHeaderDecodeError* error) {
    PB_ASSERT(error);
    return error->location;
}

PB_NEW(PbHeaderDecodeError) pbHeaderDecodeErrorCreateWithStoreDecodeError(PbStoreDecodeError* cause) {
    // The cause's location is taken over, so `pbHeaderDecodeErrorLocation` works alike for both
    // kinds of error.
    return pb::make<PbHeaderDecodeError>(PB_HEADER_DECODE_ERROR_CODE_STORE, pbStoreDecodeErrorLocation(cause), cause);
}

PB_NEW(PbStoreDecodeError) pbHeaderDecodeErrorStoreDecodeError(PbHeaderDecodeError* error) {
    PB_ASSERT(error);
    return error->storeError;
}

bool pbHeaderDecodeErrorHasStoreDecodeError(PbHeaderDecodeError* error) {
    PB_ASSERT(error);
    return error->storeError;
}

PB_NEW(PbMessage) pbHeaderDecodeErrorToMessage(PbHeaderDecodeError* error) {
    PB_ASSERT(error);
    // The store error knows the precise problem, while the table has just the general "store
    // encoding invalid" for it.
    if (error->storeError) {
        return pbStoreDecodeErrorToMessage(error->storeError);
    }
    return pbMessageCreate(PB_MESSAGE_LEVEL_ERROR, error->location, Ref(codes.message(error->code)));
}
