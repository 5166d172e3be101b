/// The runtime's console. Each call hands whole lines to the host's print function, one thread at a time; without
/// such a function the output is dropped.
#pragma once

#include <pb/pb_line_sink.h>

#include <stdarg.h>

PB_API void pb___RuntimePrint(PbString* line);
PB_API void pb___RuntimePrintChars(const PbChar* chars, int64_t length);
PB_API void pb___RuntimePrintCstr(const char* text, int64_t length);
PB_API void pb___RuntimePrintWcstr(const wchar_t* text, int64_t length);

PB_API void pb___RuntimePrintFormat(PbString* format, ...);
PB_API void pb___RuntimePrintFormatArgList(PbString* format, va_list arguments);
PB_API void pb___RuntimePrintFormatCstr(const char* format, int64_t length, ...);
PB_API void pb___RuntimePrintFormatCstrArgList(const char* format, int64_t length, va_list arguments);
PB_API void pb___RuntimePrintFormatWcstr(const wchar_t* format, int64_t length, ...);
PB_API void pb___RuntimePrintFormatWcstrArgList(const wchar_t* format, int64_t length, va_list arguments);

/// A line with the text of each element.
PB_API void pb___RuntimePrintLines(PbVector* lines);
/// A line for each frame, from the caller outward.
PB_API void pb___RuntimePrintStackTrace(void);

// Sinks that write to the console, and never fail.
PB_API PB_NEW(PbLineSink) pb___RuntimePrintLineSinkCreate(void);
PB_API PB_NEW(PbMessageSink) pb___RuntimePrintMessageSinkCreate(void);
