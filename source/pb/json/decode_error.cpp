#include <pb/pb_json_decode_error.h>

#include <pb/pb_message.h>
#include <pb/cxx/names.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include "runtime/components.hpp"

struct PbJsonDecodeError : pb::Object<PbJsonDecodeError> {
    int64_t code;
    Ref<PbLocation> location;
};
PB_DEFINE_CLASS(PbJsonDecodeError, pbJsonDecodeError, PB_JSON_DECODE_ERROR);

namespace {

constexpr pb::Name codeNames[] = {
    PB_NAME(PB_JSON_DECODE_ERROR_CODE_CHARSET),    PB_NAME(PB_JSON_DECODE_ERROR_CODE_TRAILING),
    PB_NAME(PB_JSON_DECODE_ERROR_CODE_END),        PB_NAME(PB_JSON_DECODE_ERROR_CODE_TOKEN),
    PB_NAME(PB_JSON_DECODE_ERROR_CODE_UNEXPECTED), PB_NAME(PB_JSON_DECODE_ERROR_CODE_DUPLICATE),
    PB_NAME(PB_JSON_DECODE_ERROR_CODE_ESCAPE),     PB_NAME(PB_JSON_DECODE_ERROR_CODE_DEPTH),
};
constinit pb::EnumTable codes{codeNames};

/// By code.
constexpr std::string_view messageTexts[] = {
    "invalid charset encoding", "trailing content after JSON data",
    "unexpected end of input",  "invalid JSON token",
    "unexpected JSON token",    "duplicate member name in JSON object",
    "invalid escape sequence",  "maximum nesting depth exceeded",
};
static_assert(std::size(messageTexts) == std::size(codeNames));

}  // namespace

PB_DEFINE_COMPONENT(pb___JsonDecodeErrorCode, codes);

int64_t pbJsonDecodeErrorCodeFromString(PbString* text) {
    return codes.parse(text);
}

PB_NEW(PbString) pbJsonDecodeErrorCodeToString(int64_t code) {
    PB_ASSERT(PB_JSON_DECODE_ERROR_CODE_OK(code));
    return codes.generate(code);
}

PB_NEW(PbString) pbJsonDecodeErrorCodeMessageText(int64_t code) {
    PB_ASSERT(PB_JSON_DECODE_ERROR_CODE_OK(code));
    return pb::string(messageTexts[code]);
}

PB_NEW(PbJsonDecodeError) pbJsonDecodeErrorCreate(int64_t code, PbLocation* location) {
    PB_ASSERT(PB_JSON_DECODE_ERROR_CODE_OK(code));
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
    return err->location != nullptr;
}

PB_NEW(PbMessage) pbJsonDecodeErrorToMessage(PbJsonDecodeError* err) {
    PB_ASSERT(err);
    return pbMessageCreate(PB_MESSAGE_LEVEL_ERROR, err->location, Ref(pbJsonDecodeErrorCodeMessageText(err->code)));
}
