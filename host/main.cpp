// vornixad-ldr, the host program: it starts the runtime, loads modules and hands over to them.

#include <algorithm>
#include <string>

#include "commands.hpp"
#include "console.hpp"
#include "runtime.hpp"

namespace host {
namespace {

constexpr std::string_view help = R"(usage: vornixad-ldr [OPTION...] COMMAND

Commands:
  serve [MODULE...]               Load the modules (default: ipc), create the objects of the configuration, and run
                                  until SIGINT, SIGTERM or a termination request.
  tool MODULE TOOL [ARGUMENT...]  Run one of a module's tools. A unique prefix of its name is enough. Without a
                                  name, the module lists its tools.
  --help                          Show this text.
  --version                       Show the version.
  --runtime-version-information   Show the version in a form for programs.

Options:
  --system                        Use the system-wide data directory instead of the user's.
  --trace FILE                    Append the trace to the file; - is standard error.

Modules are looked for beside this program, unless QX_VORNIXAD_BIN_PATH or QX_VORNIXAD_PRODUCT_PATH is set.
The exit status is 0 for success, 1 for failure and 2 for bad usage.)";

ExitStatus printHelp(const Invocation&) {
    return printResult(help);
}

struct Command {
    std::string_view name;
    ExitStatus (*run)(const Invocation&);
    // Left false, it makes run() refuse any word after the command.
    bool takesArguments = false;
};

// The entries that begin with dashes are commands too: they end the parsing, unlike the options
// that run() handles itself.
constexpr Command commands[] = {
    {.name = "serve", .run = serve, .takesArguments = true},
    {.name = "tool", .run = runTool, .takesArguments = true},
    {.name = "--help", .run = printHelp},
    {.name = "--version", .run = printVersion},
    {.name = "--runtime-version-information", .run = printVersionInformation},
};

// Reads words from the left, collecting options until a command is found, which gets all the words
// after it unread. For "--trace - serve ipc", traceFile becomes "-" and serve receives "ipc". In
// "serve --system", the last word is an argument of serve and sets no flag.
ExitStatus run(Invocation invocation) {
    while (!invocation.arguments.empty()) {
        const std::string word = invocation.arguments.front();
        invocation.arguments = invocation.arguments.subspan(1);

        if (const auto* command = std::ranges::find(commands, word, &Command::name); command != std::end(commands)) {
            if (!command->takesArguments && !invocation.arguments.empty()) {
                return refuseUsage(word + " takes no arguments");
            }
            return command->run(invocation);
        }
        if (word == "--system") {
            invocation.runtimeFlags |= PB_RUNTIME_FLAG_SYSTEM;
        } else if (word == "--trace") {
            if (invocation.arguments.empty()) {
                return refuseUsage("--trace needs a file");
            }
            // The next word is taken whatever it is: "--trace serve" names a file called serve,
            // and then fails for want of a command. The pointer leads into argv, which outlives
            // the command.
            invocation.traceFile = invocation.arguments.front();
            invocation.arguments = invocation.arguments.subspan(1);
        } else {
            return refuseUsage(word + (word.starts_with('-') ? ": unknown option" : ": unknown command"));
        }
    }
    return refuseUsage("no command given");
}

}  // namespace

ExitStatus refuseUsage(std::string_view problem) {
    // The line break puts the hint on a line of its own, so only the problem follows the program's
    // name.
    complain(std::string(problem) + "\nTry 'vornixad-ldr --help'.");
    return ExitStatus::badUsage;
}

}  // namespace host

int main(int argc, char** argv) {
    host::reserveStandardStreams();
    // Skips the program's name. If argc is 0, min keeps the start from passing the end, so the
    // list is empty and run() reports that no command was given.
    return static_cast<int>(host::run({.arguments = {argv + std::min(argc, 1), argv + argc}}));
}
