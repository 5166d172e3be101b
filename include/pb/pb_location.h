/// Where something was found in an input: a description, a path, a line and a column, each of them optional.
/// A copy-on-write value, whose text form is as in "input:/etc/hosts(3,7)". Lines and columns count from 1.
#pragma once

#include <pb/pb_path.h>

PB_DECLARE_CLASS(PB_API, PbLocation, pbLocation);

PB_API PB_NEW(PbLocation) pbLocationCreate(void);
PB_API PB_NEW(PbLocation) pbLocationCreateFrom(PbLocation* source);
PB_API PB_NEW(PbLocation) pbLocationCreateWithDescription(PbString* description);
PB_API PB_NEW(PbLocation) pbLocationCreateWithPath(PbPath* path);
/// The base's description and path, `lineOffset` lines after its line (or after line 1), at the column (or -1).
PB_API PB_NEW(PbLocation) pbLocationCreateWithLineOffsetAndColumn(PbLocation* optionalBase, int64_t lineOffset,
                                                                  int64_t optionalColumn);

/// Null when absent.
PB_API PB_NEW(PbString) pbLocationDescription(PbLocation* loc);
PB_API bool pbLocationHasDescription(PbLocation* loc);
PB_API void pbLocationSetDescription(PbLocation** loc, PbString* description);
PB_API void pbLocationDelDescription(PbLocation** loc);

/// Null when absent.
PB_API PB_NEW(PbPath) pbLocationPath(PbLocation* loc);
PB_API bool pbLocationHasPath(PbLocation* loc);
PB_API void pbLocationSetPath(PbLocation** loc, PbPath* path);
PB_API void pbLocationDelPath(PbLocation** loc);

/// -1 when absent.
PB_API int64_t pbLocationLine(PbLocation* loc);
PB_API bool pbLocationHasLine(PbLocation* loc);
PB_API void pbLocationSetLine(PbLocation** loc, int64_t line);
PB_API void pbLocationDelLine(PbLocation** loc);
/// False when there is no line afterwards: there was none, or it overflowed.
PB_API bool pbLocationIncrementLine(PbLocation** loc, int64_t increment);

/// -1 when absent.
PB_API int64_t pbLocationColumn(PbLocation* loc);
PB_API bool pbLocationHasColumn(PbLocation* loc);
PB_API void pbLocationSetColumn(PbLocation** loc, int64_t column);
PB_API void pbLocationDelColumn(PbLocation** loc);
/// False when there is no column afterwards: there was none, or it overflowed.
PB_API bool pbLocationIncrementColumn(PbLocation** loc, int64_t increment);
