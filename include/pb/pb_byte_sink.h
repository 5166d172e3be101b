/// A place that bytes are written to. A sink is used by one thread at a time.
///
/// The first failed write or flush puts the sink in error for good, so a caller may issue many operations and check
/// only the last. Each one is true when it succeeded and the sink is not in error. Freeing a sink flushes it.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbByteSink, pbByteSink);

/// Takes at least one byte; true when all were written.
typedef bool (*PbByteSinkWriteFunc)(PbObj* closure, const uint8_t* bytes, int64_t byteCount);
typedef bool (*PbByteSinkFlushFunc)(PbObj* closure);

/// The closure may be null; the sink keeps it.
PB_API PB_NEW(PbByteSink) pb___ByteSinkCreate(PbByteSinkWriteFunc writeFunc, PbByteSinkFlushFunc flushFunc,
                                              PbObj* closure);

PB_API bool pbByteSinkError(PbByteSink* bs);

PB_API bool pbByteSinkWrite(PbByteSink* bs, PbBuffer* buf);
PB_API bool pbByteSinkWriteLeading(PbByteSink* bs, PbBuffer* buf, int64_t byteCount);
PB_API bool pbByteSinkWriteTrailing(PbByteSink* bs, PbBuffer* buf, int64_t byteCount);
/// The buffer may be null where offset and count are 0.
PB_API bool pbByteSinkWriteInner(PbByteSink* bs, PbBuffer* buf, int64_t byteOffset, int64_t byteCount);
/// Writes what lies before the range, then what lies after it.
PB_API bool pbByteSinkWriteOuter(PbByteSink* bs, PbBuffer* buf, int64_t byteOffset, int64_t byteCount);
PB_API bool pbByteSinkWriteBytes(PbByteSink* bs, const uint8_t* bytes, int64_t byteCount);

PB_API bool pbByteSinkFlush(PbByteSink* bs);
