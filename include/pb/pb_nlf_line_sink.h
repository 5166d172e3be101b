/// Writes lines to a character sink, each followed by the newline of the lowest selected flag.
/// Newlines inside a line are written as they are.
#pragma once

#include <pb/pb_char_sink.h>
#include <pb/pb_line_sink.h>
#include <pb/pb_nlf_flags.h>

PB_DECLARE_CLASS(PB_API, PbNlfLineSink, pbNlfLineSink);

PB_API PB_NEW(PbNlfLineSink) pbNlfLineSinkCreate(PbCharSink* dest, int64_t nlfFlags);

PB_API PB_NEW(PbLineSink) pbNlfLineSinkLineSink(PbNlfLineSink* nls);
PB_API int64_t pbNlfLineSinkNlfFlags(PbNlfLineSink* nls);
