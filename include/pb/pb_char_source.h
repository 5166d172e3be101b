/// A place that characters are read from. It behaves as a byte source does (see pb_byte_source.h).
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbCharSource, pbCharSource);

/// Stores in `*charCount`, which starts at 0, how many characters it delivered. Fewer than the maximum, which may be
/// 0, means that the text is exhausted; false means an error.
typedef bool (*PbCharSourceReadFunc)(PbObj* closure, PbChar* chars, int64_t maxCharCount, int64_t* charCount);

/// The closure may be null; the source keeps it.
PB_API PB_NEW(PbCharSource) pb___CharSourceCreate(PbCharSourceReadFunc readFunc, PbObj* closure);

PB_API bool pbCharSourceEnd(PbCharSource* cs);
PB_API bool pbCharSourceError(PbCharSource* cs);

/// Appends to the string and returns the number of characters; 0 once the source has ended.
PB_API int64_t pbCharSourceRead(PbCharSource* cs, PbString** pbs, int64_t maxCharCount);
/// Exactly one call of the read function, even after the end and for a maximum of 0.
PB_API int64_t pbCharSourceReadChars(PbCharSource* cs, PbChar* chars, int64_t maxCharCount);
