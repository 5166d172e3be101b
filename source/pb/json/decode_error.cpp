/*
 * Holds why a decoding failed, as a code and an optional location, and maps the codes to names and
 * messages. The conversions all go through one static table, which is also registered as a
 * component. An error is checked for a valid code when it is created and is only read afterwards,
 * so pbJsonDecodeErrorToMessage can look up its text without another check.
 */
#include <pb/pb_json_decode_error.h>

#include <pb/pb_message.h>
#include <pb/cxx/object.hpp>

#include "base/error_codes.hpp"
#include "runtime/components.hpp"

struct PbJsonDecodeError : pb::Object<PbJsonDecodeError> {
    int64_t code;
    // Null if the decoder had no location to give, as when locations are not enabled.
    Ref<PbLocation> location;
};
PB_DEFINE_CLASS(PbJsonDecodeError, pbJsonDecodeError, PB_JSON_DECODE_ERROR);

namespace {

// Each row ties a code to its name and its message. A new code needs a row here to take part in
// the conversions below.
constexpr pb::ErrorCode codeRows[] = {
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_CHARSET), "invalid charset encoding"},
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_TRAILING), "trailing content after JSON data"},
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_END), "unexpected end of input"},
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_TOKEN), "invalid JSON token"},
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_UNEXPECTED), "unexpected JSON token"},
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_DUPLICATE), "duplicate member name in JSON object"},
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_ESCAPE), "invalid escape sequence"},
    {PB_NAME(PB_JSON_DECODE_ERROR_CODE_DEPTH), "maximum nesting depth exceeded"},
};
constinit pb::ErrorCodeTable codes{codeRows};

}  // namespace

PB_DEFINE_COMPONENT(pb___JsonDecodeErrorCode, codes);

int64_t pbJsonDecodeErrorCodeFromString(PbString* text) {
    return codes.parse(text);
}

PB_NEW(PbString) pbJsonDecodeErrorCodeToString(int64_t code) {
    return codes.name(code);
}

PB_NEW(PbString) pbJsonDecodeErrorCodeMessageText(int64_t code) {
    return codes.message(code);
}

PB_NEW(PbJsonDecodeError) pbJsonDecodeErrorCreate(int64_t code, PbLocation* location) {
    // Any code outside the known range aborts here, before an object exists.
    PB_ASSERT_AS(PB_JSON_DECODE_ERROR_CODE_OK(code), "PB_JSON_DECODE_ERROR_CODE_OK( code )");
    return pb::make<PbJsonDecodeError>(code, location);
}

int64_t pbJsonDecodeErrorCode(PbJsonDecodeError* err) {
    PB_ASSERT(err);
    return err->code;
}

PB_NEW(PbLocation) pbJsonDecodeErrorLocation(PbJsonDecodeError* err) {
    PB_ASSERT(err);
    return err->location;
}

bool pbJsonDecodeErrorHasLocation(PbJsonDecodeError* err) {
    PB_ASSERT(err);
    return err->location;
}

PB_NEW(PbMessage) pbJsonDecodeErrorToMessage(PbJsonDecodeError* err) {
    PB_ASSERT(err);
    return pbMessageCreate(PB_MESSAGE_LEVEL_ERROR, err->location, Ref(pbJsonDecodeErrorCodeMessageText(err->code)));
}
