/// A place that bytes are read from. A source is used by one thread at a time.
///
/// A read that brings less than it asked for ends the source. So does a failure, which also sets the error flag; the
/// bytes that came with it still count. A maximum of -1 means no limit.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbByteSource, pbByteSource);

/// Both are asked for at least one byte, and store in `*byteCount`, which starts at 0, how many they got through.
/// Fewer than the maximum means that the data is exhausted; false means an error.
typedef bool (*PbByteSourceReadFunc)(PbObj* closure, uint8_t* bytes, int64_t maxByteCount, int64_t* byteCount);
typedef bool (*PbByteSourceSkipFunc)(PbObj* closure, int64_t maxByteCount, int64_t* byteCount);

/// Without a skip function, skipping reads and discards. The closure may be null; the source keeps it.
PB_API PB_NEW(PbByteSource) pb___ByteSourceCreate(PbByteSourceReadFunc readFunc, PbByteSourceSkipFunc skipFunc,
                                                  PbObj* closure);

PB_API bool pbByteSourceEnd(PbByteSource* bs);
PB_API bool pbByteSourceError(PbByteSource* bs);

/// Appends to the buffer and returns the number of bytes; 0 once the source has ended.
PB_API int64_t pbByteSourceRead(PbByteSource* bs, PbBuffer** buffer, int64_t maxByteCount);
/// One call of the read function, even after the end; none for a maximum of 0.
PB_API int64_t pbByteSourceReadBytes(PbByteSource* bs, uint8_t* bytes, int64_t maxByteCount);
/// Returns the number of bytes passed over; 0 once the source has ended.
PB_API int64_t pbByteSourceSkip(PbByteSource* bs, int64_t maxByteCount);
