/// Takes a header frame off the front of a byte source, and passes the rest on.
#pragma once

#include <pb/pb_header.h>
#include <pb/pb_header_decode_error.h>

typedef struct PbByteSource PbByteSource;

PB_DECLARE_CLASS(PB_API, PbHeaderByteSource, pbHeaderByteSource);

/// Reads the frame at once; it must end within 1 MiB. `baseLocation` may be null.
///
/// Without a frame the source has a decode error, and every read fails. The same goes for a malformed frame, unless
/// `passThroughMalformed` is set: then all bytes are passed on, and there is neither a header nor an error.
PB_API PB_NEW(PbHeaderByteSource) pbHeaderByteSourceCreate(PbByteSource* byteSource, bool passThroughMalformed,
                                                           PbLocation* baseLocation);

/// A source of the bytes after the frame.
PB_API PB_NEW(PbByteSource) pbHeaderByteSourceByteSource(PbHeaderByteSource* source);

/// What the source does not have is null.
PB_API PB_NEW(PbHeader) pbHeaderByteSourceHeader(PbHeaderByteSource* source);
PB_API bool pbHeaderByteSourceHasHeader(PbHeaderByteSource* source);
PB_API PB_NEW(PbHeaderDecodeError) pbHeaderByteSourceDecodeError(PbHeaderByteSource* source);
PB_API bool pbHeaderByteSourceHasDecodeError(PbHeaderByteSource* source);
/// The location of the first byte that is passed on.
PB_API PB_NEW(PbLocation) pbHeaderByteSourceBaseLocation(PbHeaderByteSource* source);
PB_API bool pbHeaderByteSourceHasBaseLocation(PbHeaderByteSource* source);
