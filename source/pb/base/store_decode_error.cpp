/*
 * Describes why a store could not be decoded: a code, an optional location and, if the header or
 * JSON reader failed, that reader's own error as the cause. An error made from a cause takes its
 * location from there, so callers can read the place without looking at the cause. One table links
 * the codes to their names and texts, and the conversion to a message falls back on it when there
 * is no cause.
 */
#include <pb/pb_store_decode_error.h>

#include <pb/pb_header_decode_error.h>
#include <pb/pb_json_decode_error.h>
#include <pb/pb_message.h>
#include <pb/cxx/object.hpp>

#include "base/error_codes.hpp"
#include "runtime/components.hpp"

// The creating functions set at most one of headerError and jsonError. The code does not tell
// whether a cause is there, since pbStoreDecodeErrorCreate takes PB_STORE_DECODE_ERROR_CODE_HEADER
// without one; ask the functions that test for it.
struct PbStoreDecodeError : pb::Object<PbStoreDecodeError> {
    int64_t code;
    Ref<PbLocation> location;
    Ref<PbHeaderDecodeError> headerError;
    Ref<PbJsonDecodeError> jsonError;
};
PB_DEFINE_CLASS(PbStoreDecodeError, pbStoreDecodeError, PB_STORE_DECODE_ERROR);

namespace {

// The texts are what a user reads when an error has no cause. With a cause, its own message takes
// the place of "header malformed" or "invalid JSON encoding".
constexpr pb::ErrorCode codeRows[] = {
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_HEADER), "header malformed"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_ENCODING), "invalid store encoding"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_CHARSET), "invalid charset encoding"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_TRAILING), "trailing content after data"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_END), "unexpected end of input"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_TOKEN), "invalid token"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_UNEXPECTED), "unexpected token"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_NLF), "unexpected new line"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_ADDRESS), "invalid address"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_DUPLICATE), "duplicate address in store"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_ESCAPE), "invalid escape sequence"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_DEPTH), "maximum nesting depth exceeded"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_JSON_ENCODING), "invalid JSON encoding"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_JSON_VALUE), "non-object/array JSON value"},
    {PB_NAME(PB_STORE_DECODE_ERROR_CODE_LEGACY_BINARY_ENCODING), "invalid binary store encoding"},
};
constinit pb::ErrorCodeTable codes{codeRows};

}  // namespace

PB_DEFINE_COMPONENT(pb___StoreDecodeErrorCode, codes);

int64_t pbStoreDecodeErrorCodeFromString(PbString* text) {
    return codes.parse(text);
}

PB_NEW(PbString) pbStoreDecodeErrorCodeToString(int64_t code) {
    return codes.name(code);
}

PB_NEW(PbString) pbStoreDecodeErrorCodeMessageText(int64_t code) {
    return codes.message(code);
}

// Leaves both causes null. The location may be null too, for failures that have no known place.
PB_NEW(PbStoreDecodeError) pbStoreDecodeErrorCreate(int64_t code, PbLocation* location) {
    PB_ASSERT_AS(PB_STORE_DECODE_ERROR_CODE_OK(code), "PB_STORE_DECODE_ERROR_CODE_OK( code )");
    return pb::make<PbStoreDecodeError>(code, location);
}

int64_t pbStoreDecodeErrorCode(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return error->code;
}

PB_NEW(PbLocation) pbStoreDecodeErrorLocation(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return error->location;
}

bool pbStoreDecodeErrorHasLocation(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return error->location;
}

PB_NEW(PbStoreDecodeError) pbStoreDecodeErrorCreateWithHeaderDecodeError(PbHeaderDecodeError* cause) {
    return pb::make<PbStoreDecodeError>(PB_STORE_DECODE_ERROR_CODE_HEADER, pbHeaderDecodeErrorLocation(cause), cause);
}

PB_NEW(PbStoreDecodeError) pbStoreDecodeErrorCreateWithJsonDecodeError(PbJsonDecodeError* cause) {
    // The arguments fill the members in the order of their declaration, so the nullptr stands for
    // headerError.
    return pb::make<PbStoreDecodeError>(PB_STORE_DECODE_ERROR_CODE_JSON_ENCODING, pbJsonDecodeErrorLocation(cause),
                                        nullptr, cause);
}

PB_NEW(PbHeaderDecodeError) pbStoreDecodeErrorHeaderDecodeError(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return error->headerError;
}

bool pbStoreDecodeErrorHasHeaderDecodeError(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return error->headerError;
}

PB_NEW(PbJsonDecodeError) pbStoreDecodeErrorJsonDecodeError(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return error->jsonError;
}

bool pbStoreDecodeErrorHasJsonDecodeError(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    return error->jsonError;
}

// A cause comes first, because its message is more specific than the text of the code.
PB_NEW(PbMessage) pbStoreDecodeErrorToMessage(PbStoreDecodeError* error) {
    PB_ASSERT(error);
    if (error->headerError) {
        return pbHeaderDecodeErrorToMessage(error->headerError);
    }
    if (error->jsonError) {
        return pbJsonDecodeErrorToMessage(error->jsonError);
    }
    // The temporary Ref keeps the text alive during the call and releases it afterwards.
    return pbMessageCreate(PB_MESSAGE_LEVEL_ERROR, error->location, Ref(codes.message(error->code)));
}
