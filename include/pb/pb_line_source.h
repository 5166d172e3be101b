/// A place that lines are read from, each a string without its terminator. A source is used by one thread at a time.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbLineSource, pbLineSource);

/// Stores a new reference in `*line`, or leaves it null at the end. False means an error, and may come with a line.
typedef bool (*PbLineSourceReadFunc)(PbObj* closure, PbString** line);

/// The closure may be null; the source keeps it.
PB_API PB_NEW(PbLineSource) pb___LineSourceCreate(PbLineSourceReadFunc readFunc, PbObj* closure);

PB_API bool pbLineSourceEnd(PbLineSource* ls);
/// Whether it was a failure that ended the source. The last line may then be incomplete.
PB_API bool pbLineSourceError(PbLineSource* ls);
PB_API int64_t pbLineSourceLinesRead(PbLineSource* ls);

/// The next line, or null at the end.
PB_API PB_NEW(PbString) pbLineSourceRead(PbLineSource* ls);
/// Up to that many lines; -1 for all that remain.
PB_API PB_NEW(PbVector) pbLineSourceReadLines(PbLineSource* ls, int64_t maxLineCount);
