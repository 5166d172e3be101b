/// The commands of vornixad-ldr. main.cpp has the table that names them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace host {

enum class ExitStatus { success = 0, failure = 1, badUsage = 2 };

/// What the command line asks of a command.
struct Invocation {
    int64_t runtimeFlags = 0;                ///< From the options before the command.
    const char* traceFile = nullptr;         ///< "-" is standard error.
    std::span<const char* const> arguments;  ///< What follows the command.
};

ExitStatus serve(const Invocation& invocation);
ExitStatus runTool(const Invocation& invocation);
ExitStatus printVersion(const Invocation& invocation);
ExitStatus printVersionInformation(const Invocation& invocation);

/// Says what is wrong with the command line, and where to find help.
ExitStatus refuseUsage(std::string_view problem);

}  // namespace host
