/// Object logs: lines of text that stay with an object for as long as it lives, and show in leak reports. With
/// PB_RUNTIME_FLAG_OBJECT_ORIGIN a log starts with the call stack that created the object.
#pragma once

#include <pb/pb_obj.h>

/// The lines as strings; null if there are none.
PB_API PB_NEW(PbVector) pb___ObjLog(PbObj* thisObj);

PB_API void pb___ObjLogAppend(PbObj* thisObj, PbString* logMessage);
/// A line for the text of each element.
PB_API void pb___ObjLogAppendVector(PbObj* thisObj, PbVector* logMessages);
/// The frames that `pbStackTraceCreate` would give the caller, then an empty line.
PB_API void pb___ObjLogAppendCallStack(PbObj* thisObj, int64_t skip, int64_t maxLength);
