#include <pb/pb_vector.h>
#include <pb/cxx/string.hpp>

#include "commands.hpp"
#include "console.hpp"
#include "runtime.hpp"
#include "stop_request.hpp"

namespace host {
namespace {

Ref<PbVector> toVector(std::span<const char* const> arguments) {
    Ref strings = pbVectorCreate();
    for (const char* argument : arguments) {
        pbVectorAppendStringCstr(strings.slot(), argument, -1);
    }
    return strings;
}

}  // namespace

ExitStatus runTool(const Invocation& invocation) {
    // A missing tool name is the module's to answer, with the names of its tools.
    if (invocation.arguments.empty()) {
        return refuseUsage("tool needs a module");
    }
    const std::string moduleName = invocation.arguments.front();

    Runtime runtime(invocation.runtimeFlags);
    if (!pbModuleNameOk(pb::string(moduleName))) {
        return refuseUsage(moduleName + ": not a module name");
    }
    const StopRequest stop;
    const Ref module = runtime.traceTo(invocation.traceFile) ? runtime.load(moduleName) : nullptr;
    if (!module) {
        return ExitStatus::failure;
    }
    if (!pbModuleHasPersonality(module)) {
        complain("the module " + moduleName + " has no tools");
        return ExitStatus::failure;
    }

    const Ref out = createConsoleSink();
    const bool succeeded =
        pbModuleRunPersonality(module, toVector(invocation.arguments.subspan(1)), out, stop.signal());
    if (pbMessageSinkError(out)) {
        complain("cannot write the tool's output");
        return ExitStatus::failure;
    }
    return succeeded ? ExitStatus::success : ExitStatus::failure;
}

}  // namespace host
