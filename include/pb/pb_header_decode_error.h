/// Why a header frame could not be decoded, and where.
#pragma once

#include <pb/pb_store_decode_error.h>

enum {
    PB_HEADER_DECODE_ERROR_CODE_HEADER_START = 0,  ///< The data does not begin with a frame at all.
    PB_HEADER_DECODE_ERROR_CODE_HEADER_END = 1,
    PB_HEADER_DECODE_ERROR_CODE_HEADER_END_NLF = 2,
    PB_HEADER_DECODE_ERROR_CODE_INDICATOR = 3,
    PB_HEADER_DECODE_ERROR_CODE_TYPE = 4,
    PB_HEADER_DECODE_ERROR_CODE_MODULE_VERSION = 5,
    PB_HEADER_DECODE_ERROR_CODE_STORE = 6,
};
#define PB_HEADER_DECODE_ERROR_CODE_OK(code) \
    ((code) >= PB_HEADER_DECODE_ERROR_CODE_HEADER_START && (code) <= PB_HEADER_DECODE_ERROR_CODE_STORE)

/// The code with that name or number, or -1.
PB_API int64_t pbHeaderDecodeErrorCodeFromString(PbString* text);
PB_API PB_NEW(PbString) pbHeaderDecodeErrorCodeToString(int64_t code);
PB_API PB_NEW(PbString) pbHeaderDecodeErrorCodeMessageText(int64_t code);

PB_DECLARE_CLASS(PB_API, PbHeaderDecodeError, pbHeaderDecodeError);

/// Any code but STORE. The location may be null.
PB_API PB_NEW(PbHeaderDecodeError) pbHeaderDecodeErrorCreate(int64_t code, PbLocation* location);
/// STORE, at the location of its cause.
PB_API PB_NEW(PbHeaderDecodeError) pbHeaderDecodeErrorCreateWithStoreDecodeError(PbStoreDecodeError* cause);

PB_API int64_t pbHeaderDecodeErrorCode(PbHeaderDecodeError* error);

/// What the error does not have is null.
PB_API PB_NEW(PbLocation) pbHeaderDecodeErrorLocation(PbHeaderDecodeError* error);
PB_API bool pbHeaderDecodeErrorHasLocation(PbHeaderDecodeError* error);
PB_API PB_NEW(PbStoreDecodeError) pbHeaderDecodeErrorStoreDecodeError(PbHeaderDecodeError* error);
PB_API bool pbHeaderDecodeErrorHasStoreDecodeError(PbHeaderDecodeError* error);

/// The message of the cause, if there is one; otherwise the code's text at the error's location.
PB_API PB_NEW(PbMessage) pbHeaderDecodeErrorToMessage(PbHeaderDecodeError* error);
