/// A place that lines are written to, each a string without its terminator. Errors are remembered, and freeing
/// flushes, as with a byte sink (see pb_byte_sink.h).
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbLineSink, pbLineSink);

typedef bool (*PbLineSinkWriteFunc)(PbObj* closure, PbString* line);
typedef bool (*PbLineSinkFlushFunc)(PbObj* closure);

/// The closure may be null; the sink keeps it.
PB_API PB_NEW(PbLineSink) pb___LineSinkCreate(PbLineSinkWriteFunc writeFunc, PbLineSinkFlushFunc flushFunc,
                                              PbObj* closure);

PB_API bool pbLineSinkError(PbLineSink* ls);
PB_API int64_t pbLineSinkLinesWritten(PbLineSink* ls);

/// Each of these writes one line. The length -1 means up to the NUL.
PB_API bool pbLineSinkWrite(PbLineSink* ls, PbString* pbs);
PB_API bool pbLineSinkWriteLeading(PbLineSink* ls, PbString* pbs, int64_t count);
PB_API bool pbLineSinkWriteTrailing(PbLineSink* ls, PbString* pbs, int64_t count);
PB_API bool pbLineSinkWriteInner(PbLineSink* ls, PbString* pbs, int64_t offset, int64_t count);
PB_API bool pbLineSinkWriteOuter(PbLineSink* ls, PbString* pbs, int64_t offset, int64_t count);
PB_API bool pbLineSinkWriteCstr(PbLineSink* ls, const char* cstr, int64_t length);
PB_API bool pbLineSinkWriteWcstr(PbLineSink* ls, const wchar_t* wcstr, int64_t length);
PB_API bool pbLineSinkWriteFormat(PbLineSink* ls, PbString* format, ...);
PB_API bool pbLineSinkWriteFormatCstr(PbLineSink* ls, const char* format, int64_t length, ...);
PB_API bool pbLineSinkWriteFormatWcstr(PbLineSink* ls, const wchar_t* format, int64_t length, ...);

/// Each of these writes strings of a vector, a line for each, up to the first failure.
PB_API bool pbLineSinkWriteLines(PbLineSink* ls, PbVector* vec);
PB_API bool pbLineSinkWriteLinesLeading(PbLineSink* ls, PbVector* vec, int64_t count);
PB_API bool pbLineSinkWriteLinesTrailing(PbLineSink* ls, PbVector* vec, int64_t count);
PB_API bool pbLineSinkWriteLinesInner(PbLineSink* ls, PbVector* vec, int64_t offset, int64_t count);
PB_API bool pbLineSinkWriteLinesOuter(PbLineSink* ls, PbVector* vec, int64_t offset, int64_t count);

PB_API bool pbLineSinkFlush(PbLineSink* ls);
