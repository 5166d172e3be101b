/// Reads a buffer from its start.
#pragma once

#include <pb/pb_byte_source.h>

PB_DECLARE_CLASS(PB_API, PbBufferByteSource, pbBufferByteSource);

PB_API PB_NEW(PbBufferByteSource) pbBufferByteSourceCreate(PbBuffer* src);

/// A new source each time; all of them share one read position.
PB_API PB_NEW(PbByteSource) pbBufferByteSourceByteSource(PbBufferByteSource* bbs);
/// The whole buffer, however much has been read.
PB_API PB_NEW(PbBuffer) pbBufferByteSourceBuffer(PbBufferByteSource* bbs);
