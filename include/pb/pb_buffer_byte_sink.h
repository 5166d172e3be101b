/// Collects written bytes in a buffer.
#pragma once

#include <pb/pb_byte_sink.h>

PB_DECLARE_CLASS(PB_API, PbBufferByteSink, pbBufferByteSink);

PB_API PB_NEW(PbBufferByteSink) pbBufferByteSinkCreate(void);

/// A new sink each time; all of them append to the one buffer.
PB_API PB_NEW(PbByteSink) pbBufferByteSinkByteSink(PbBufferByteSink* bbs);
/// What has been written so far. Later writes do not change it.
PB_API PB_NEW(PbBuffer) pbBufferByteSinkBuffer(PbBufferByteSink* bbs);
