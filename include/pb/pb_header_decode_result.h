/// The outcome of decoding a header frame: the header with the bytes after it and their location, or an error.
#pragma once

#include <pb/pb_header.h>
#include <pb/pb_header_decode_error.h>

PB_DECLARE_CLASS(PB_API, PbHeaderDecodeResult, pbHeaderDecodeResult);

PB_API PB_NEW(PbHeaderDecodeResult) pbHeaderDecodeResultCreateSuccess(PbHeader* header, PbBuffer* trailing,
                                                                      PbLocation* trailingBaseLocation);
PB_API PB_NEW(PbHeaderDecodeResult) pbHeaderDecodeResultCreateError(PbHeaderDecodeError* error);

PB_API bool pbHeaderDecodeResultIsSuccess(PbHeaderDecodeResult* result);
PB_API bool pbHeaderDecodeResultIsError(PbHeaderDecodeResult* result);

/// What the result does not have is null.
PB_API PB_NEW(PbHeader) pbHeaderDecodeResultHeader(PbHeaderDecodeResult* result);
PB_API bool pbHeaderDecodeResultHasHeader(PbHeaderDecodeResult* result);
PB_API PB_NEW(PbBuffer) pbHeaderDecodeResultTrailing(PbHeaderDecodeResult* result);
PB_API bool pbHeaderDecodeResultHasTrailing(PbHeaderDecodeResult* result);
PB_API PB_NEW(PbLocation) pbHeaderDecodeResultTrailingBaseLocation(PbHeaderDecodeResult* result);
PB_API bool pbHeaderDecodeResultHasTrailingBaseLocation(PbHeaderDecodeResult* result);
PB_API PB_NEW(PbHeaderDecodeError) pbHeaderDecodeResultError(PbHeaderDecodeResult* result);
PB_API bool pbHeaderDecodeResultHasError(PbHeaderDecodeResult* result);

/// The result must be an error.
PB_API PB_NEW(PbMessage) pbHeaderDecodeResultErrorToMessage(PbHeaderDecodeResult* result);
