/// Why a store could not be decoded, and where.
#pragma once

#include <pb/pb_obj.h>

typedef struct PbHeaderDecodeError PbHeaderDecodeError;
typedef struct PbJsonDecodeError PbJsonDecodeError;
typedef struct PbLocation PbLocation;
typedef struct PbMessage PbMessage;

enum {
    PB_STORE_DECODE_ERROR_CODE_HEADER = 0,
    PB_STORE_DECODE_ERROR_CODE_ENCODING = 1,

    // From the standard text.
    PB_STORE_DECODE_ERROR_CODE_CHARSET = 2,
    PB_STORE_DECODE_ERROR_CODE_TRAILING = 3,
    PB_STORE_DECODE_ERROR_CODE_END = 4,
    PB_STORE_DECODE_ERROR_CODE_TOKEN = 5,
    PB_STORE_DECODE_ERROR_CODE_UNEXPECTED = 6,
    PB_STORE_DECODE_ERROR_CODE_NLF = 7,
    PB_STORE_DECODE_ERROR_CODE_ADDRESS = 8,
    PB_STORE_DECODE_ERROR_CODE_DUPLICATE = 9,
    PB_STORE_DECODE_ERROR_CODE_ESCAPE = 10,
    PB_STORE_DECODE_ERROR_CODE_DEPTH = 11,

    // From the other encodings.
    PB_STORE_DECODE_ERROR_CODE_JSON_ENCODING = 12,
    PB_STORE_DECODE_ERROR_CODE_JSON_VALUE = 13,
    PB_STORE_DECODE_ERROR_CODE_LEGACY_BINARY_ENCODING = 14,
};
#define PB_STORE_DECODE_ERROR_CODE_OK(code) \
    ((code) >= PB_STORE_DECODE_ERROR_CODE_HEADER && (code) <= PB_STORE_DECODE_ERROR_CODE_LEGACY_BINARY_ENCODING)

/// The code with that name or number, or -1.
PB_API int64_t pbStoreDecodeErrorCodeFromString(PbString* text);
PB_API PB_NEW(PbString) pbStoreDecodeErrorCodeToString(int64_t code);
PB_API PB_NEW(PbString) pbStoreDecodeErrorCodeMessageText(int64_t code);

PB_DECLARE_CLASS(PB_API, PbStoreDecodeError, pbStoreDecodeError);

/// The location may be null.
PB_API PB_NEW(PbStoreDecodeError) pbStoreDecodeErrorCreate(int64_t code, PbLocation* location);
/// HEADER, at the location of its cause.
PB_API PB_NEW(PbStoreDecodeError) pbStoreDecodeErrorCreateWithHeaderDecodeError(PbHeaderDecodeError* cause);
/// JSON_ENCODING, at the location of its cause.
PB_API PB_NEW(PbStoreDecodeError) pbStoreDecodeErrorCreateWithJsonDecodeError(PbJsonDecodeError* cause);

PB_API int64_t pbStoreDecodeErrorCode(PbStoreDecodeError* error);

/// What the error does not have is null.
PB_API PB_NEW(PbLocation) pbStoreDecodeErrorLocation(PbStoreDecodeError* error);
PB_API bool pbStoreDecodeErrorHasLocation(PbStoreDecodeError* error);
PB_API PB_NEW(PbHeaderDecodeError) pbStoreDecodeErrorHeaderDecodeError(PbStoreDecodeError* error);
PB_API bool pbStoreDecodeErrorHasHeaderDecodeError(PbStoreDecodeError* error);
PB_API PB_NEW(PbJsonDecodeError) pbStoreDecodeErrorJsonDecodeError(PbStoreDecodeError* error);
PB_API bool pbStoreDecodeErrorHasJsonDecodeError(PbStoreDecodeError* error);

/// The message of the cause, if there is one; otherwise the code's text at the error's location.
PB_API PB_NEW(PbMessage) pbStoreDecodeErrorToMessage(PbStoreDecodeError* error);
