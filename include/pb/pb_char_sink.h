/// A place that characters are written to. It behaves as a byte sink does (see pb_byte_sink.h).
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbCharSink, pbCharSink);

/// Takes at least one character; true when all were accepted.
typedef bool (*PbCharSinkWriteFunc)(PbObj* closure, const PbChar* chars, int64_t charCount);
typedef bool (*PbCharSinkFlushFunc)(PbObj* closure);

/// The closure may be null; the sink keeps it.
PB_API PB_NEW(PbCharSink) pb___CharSinkCreate(PbCharSinkWriteFunc writeFunc, PbCharSinkFlushFunc flushFunc,
                                              PbObj* closure);

PB_API bool pbCharSinkError(PbCharSink* cs);

PB_API bool pbCharSinkWrite(PbCharSink* cs, PbString* pbs);
PB_API bool pbCharSinkWriteLeading(PbCharSink* cs, PbString* pbs, int64_t charCount);
PB_API bool pbCharSinkWriteTrailing(PbCharSink* cs, PbString* pbs, int64_t charCount);
/// The string may be null where offset and count are 0.
PB_API bool pbCharSinkWriteInner(PbCharSink* cs, PbString* pbs, int64_t charOffset, int64_t charCount);
/// Writes what lies before the range, then what lies after it.
PB_API bool pbCharSinkWriteOuter(PbCharSink* cs, PbString* pbs, int64_t charOffset, int64_t charCount);
PB_API bool pbCharSinkWriteChars(PbCharSink* cs, const PbChar* chars, int64_t charCount);
PB_API bool pbCharSinkWriteChar(PbCharSink* cs, PbChar ch);

/// UTF-8 or wide text; the length -1 means up to the NUL.
PB_API bool pbCharSinkWriteCstr(PbCharSink* cs, const char* cstr, int64_t length);
PB_API bool pbCharSinkWriteWcstr(PbCharSink* cs, const wchar_t* wcstr, int64_t length);
PB_API bool pbCharSinkWriteFormat(PbCharSink* cs, PbString* format, ...);
PB_API bool pbCharSinkWriteFormatCstr(PbCharSink* cs, const char* format, int64_t length, ...);
PB_API bool pbCharSinkWriteFormatWcstr(PbCharSink* cs, const wchar_t* format, int64_t length, ...);

PB_API bool pbCharSinkFlush(PbCharSink* cs);
