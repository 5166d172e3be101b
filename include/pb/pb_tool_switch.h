/// A copy-on-write table of command-line tools, from which the first argument chooses one.
#pragma once

#include <pb/pb_obj.h>

/// Has the shape of a module's personality, so switches nest. `argv` holds the arguments after the tool's name.
typedef bool (*PbToolFunc)(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);

PB_DECLARE_CLASS(PB_API, PbToolSwitch, pbToolSwitch);

PB_API PB_NEW(PbToolSwitch) pbToolSwitchCreate(void);
PB_API PB_NEW(PbToolSwitch) pbToolSwitchCreateFrom(PbToolSwitch* ts);

/// The names, sorted.
PB_API PB_NEW(PbVector) pbToolSwitchToolsVector(PbToolSwitch* ts);

PB_API bool pbToolSwitchHasTool(PbToolSwitch* ts, PbString* tool);
PB_API bool pbToolSwitchHasToolCstr(PbToolSwitch* ts, const char* tool, int64_t length);
PB_API bool pbToolSwitchHasToolWcstr(PbToolSwitch* ts, const wchar_t* tool, int64_t length);

/// A tool whose function is null does nothing, and succeeds.
PB_API void pbToolSwitchSetTool(PbToolSwitch** ts, PbString* tool, PbToolFunc func);
PB_API void pbToolSwitchSetToolCstr(PbToolSwitch** ts, const char* tool, int64_t length, PbToolFunc func);
PB_API void pbToolSwitchSetToolWcstr(PbToolSwitch** ts, const wchar_t* tool, int64_t length, PbToolFunc func);

PB_API void pbToolSwitchDelTool(PbToolSwitch** ts, PbString* tool);
PB_API void pbToolSwitchDelToolCstr(PbToolSwitch** ts, const char* tool, int64_t length);
PB_API void pbToolSwitchDelToolWcstr(PbToolSwitch** ts, const wchar_t* tool, int64_t length);

/// Runs the tool that the first argument names, in full or by a prefix that fits only one, and returns its result.
/// If there is no such tool, it writes an error and the list of tools to `out` and returns false.
PB_API bool pbToolSwitchRunTool(PbToolSwitch* ts, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);
