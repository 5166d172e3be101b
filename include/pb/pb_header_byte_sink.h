/// Writes a header frame to a byte sink, ahead of the bytes that pass through.
#pragma once

#include <pb/pb_header.h>

typedef struct PbByteSink PbByteSink;

PB_DECLARE_CLASS(PB_API, PbHeaderByteSink, pbHeaderByteSink);

/// Writes the header, unless it is null, at once.
PB_API PB_NEW(PbHeaderByteSink) pbHeaderByteSinkCreate(PbByteSink* byteSink, PbHeader* header);

/// A sink for the bytes after the frame.
PB_API PB_NEW(PbByteSink) pbHeaderByteSinkByteSink(PbHeaderByteSink* sink);

PB_API PB_NEW(PbHeader) pbHeaderByteSinkHeader(PbHeaderByteSink* sink);
PB_API bool pbHeaderByteSinkHasHeader(PbHeaderByteSink* sink);
