/// The command-line tools. Each is true exactly when what it was asked to do has succeeded.
#pragma once

#include <pb/pb_tool_switch.h>

#include <span>
#include <type_traits>

namespace vxa_admin {

using Tool = std::remove_pointer_t<PbToolFunc>;

Tool arTool;
Tool executeTool;
Tool hostnameTool;
Tool installTool;
Tool printTool;
Tool proxyTool;
Tool serviceTool;
Tool shutdownTool;
Tool signatureTool;
Tool sshTool;
Tool storeTool;
Tool temporaryTool;
Tool timezoneTool;
Tool updateTool;
Tool userTool;
Tool versionTool;

struct NamedTool {
    const char* name;
    PbToolFunc run;
};

/// Runs the tool that the first argument names.
bool runOneOf(std::span<const NamedTool> tools, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);

}  // namespace vxa_admin

bool vxaAdmin___ModulePersonality(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal);
