#include "tools/tools.hpp"

namespace vxa_admin {
namespace {

// clang-format off
constexpr NamedTool allTools[] = {
    {"shutdown", shutdownTool},
    {"execute", executeTool},
    {"update", updateTool},
    {"install", installTool},
    {"timezone", timezoneTool},
    {"hostname", hostnameTool},
    {"user", userTool},
    {"service", serviceTool},
    {"ssh", sshTool},
    {"temporary", temporaryTool},
    {"version", versionTool},
    {"ar", arTool},
    {"proxy", proxyTool},
    {"store", storeTool},
    {"print", printTool},
    {"signature", signatureTool},
};
// clang-format on

}  // namespace

bool runOneOf(std::span<const NamedTool> tools, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    Ref toolSwitch = pbToolSwitchCreate();
    for (const auto& [name, run] : tools) {
        pbToolSwitchSetToolCstr(toolSwitch.slot(), name, -1, run);
    }
    return pbToolSwitchRunTool(toolSwitch, argv, out, abortSignal);
}

}  // namespace vxa_admin

bool vxaAdmin___ModulePersonality(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    return vxa_admin::runOneOf(vxa_admin::allTools, argv, out, abortSignal);
}
