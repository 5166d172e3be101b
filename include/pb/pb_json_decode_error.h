/// Why a JSON text could not be decoded, and where.
#pragma once

#include <pb/pb_obj.h>

typedef struct PbLocation PbLocation;
typedef struct PbMessage PbMessage;

enum {
    PB_JSON_DECODE_ERROR_CODE_CHARSET = 0,
    PB_JSON_DECODE_ERROR_CODE_TRAILING = 1,
    PB_JSON_DECODE_ERROR_CODE_END = 2,
    PB_JSON_DECODE_ERROR_CODE_TOKEN = 3,
    PB_JSON_DECODE_ERROR_CODE_UNEXPECTED = 4,
    PB_JSON_DECODE_ERROR_CODE_DUPLICATE = 5,
    PB_JSON_DECODE_ERROR_CODE_ESCAPE = 6,
    PB_JSON_DECODE_ERROR_CODE_DEPTH = 7,
};
#define PB_JSON_DECODE_ERROR_CODE_OK(code) ((uint64_t)(code) <= PB_JSON_DECODE_ERROR_CODE_DEPTH)

/// The code with that name or number, or -1.
PB_API int64_t pbJsonDecodeErrorCodeFromString(PbString* text);
PB_API PB_NEW(PbString) pbJsonDecodeErrorCodeToString(int64_t code);
PB_API PB_NEW(PbString) pbJsonDecodeErrorCodeMessageText(int64_t code);

PB_DECLARE_CLASS(PB_API, PbJsonDecodeError, pbJsonDecodeError);

/// The location may be null.
PB_API PB_NEW(PbJsonDecodeError) pbJsonDecodeErrorCreate(int64_t code, PbLocation* location);

PB_API int64_t pbJsonDecodeErrorCode(PbJsonDecodeError* err);
/// Null when absent.
PB_API PB_NEW(PbLocation) pbJsonDecodeErrorLocation(PbJsonDecodeError* err);
PB_API bool pbJsonDecodeErrorHasLocation(PbJsonDecodeError* err);

/// The code's text at the error's location.
PB_API PB_NEW(PbMessage) pbJsonDecodeErrorToMessage(PbJsonDecodeError* err);
