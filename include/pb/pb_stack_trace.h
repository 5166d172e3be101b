/// Stack traces: a captured call stack as one text for each frame, the innermost first.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbStackTrace, pbStackTrace);

/// The frames from the caller outwards, without the first `skip`, and at most `maxLength` of them (-1: all).
PB_API PB_NEW(PbStackTrace) pbStackTraceCreate(int64_t skip, int64_t maxLength);

PB_API int64_t pbStackTraceLength(PbStackTrace* st);
PB_API PB_NEW(PbString) pbStackTraceAt(PbStackTrace* st, int64_t idx);
PB_API PB_NEW(PbVector) pbStackTraceVector(PbStackTrace* st);
/// Prints a line for each frame on the runtime's console.
PB_API void pbStackTracePrint(PbStackTrace* st);
