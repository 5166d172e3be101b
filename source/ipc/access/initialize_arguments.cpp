/*
 * Turns the command line into InitializeArguments in two passes: parse() reads the options one by
 * one, then complete() checks them against each other and fills in defaults. The order matters,
 * since complete() recognises an omitted option by the null that parse() left. If parsing fails,
 * complete() does not run and the caller gets nothing.
 */
#include "access/initialize_arguments.hpp"

#include <ipc/ipc_access.h>
#include <pb/pb_runtime_paths.h>
#include <pb/cxx/command_line.hpp>

namespace ipc {
namespace {

using pb::CommandLine;

/// For each of several options that exclude each other.
template <class T>
CommandLine::Handler choose(std::optional<T>& choice, std::type_identity_t<T> value, const char* conflict) {
    // std::exchange stores the new value and returns the old one, so the first use finds the
    // choice empty and succeeds. A second use is refused, whether it is --tls after --tcp or --tcp
    // twice. The choice is captured by reference and must outlive the handler.
    return [&choice, value, conflict](CommandLine& line) {
        return !std::exchange(choice, value) || line.refuse(conflict);
    };
}

CommandLine::Handler takeNumber(std::optional<int64_t>& number, int64_t max, const char* problem) {
    return [&number, max, problem](CommandLine& line) {
        // An empty result means there was no number within the bounds: with a maximum of 65535,
        // both 0 and 65536 are refused.
        number = line.intValue(1, max);
        return number || line.refuse(problem);
    };
}

bool parse(PbVector* argv, InitializeArguments& arguments, PbMessageSink* out) {
    std::optional<int64_t> transport;
    std::optional<int64_t> years;
    std::optional<InitializeMode> mode;
    // Options exclude each other by sharing one optional, here the transport and below it the
    // mode. These locals start empty so that a given option can be told from a default.
    const auto chooseTransport = [&](int64_t value) { return choose(transport, value, "transport already specified"); };
    const auto chooseMode = [&](InitializeMode value) { return choose(mode, value, "mode already specified"); };
    const auto takeAddress = [&](CommandLine& line) {
        arguments.address = inAddressTryCreateFromString(line.value());
        return arguments.address || line.refuse("invalid address");
    };

    const bool parsed = CommandLine(argv, out).parse({
        pb::pathOption("configuration-file", arguments.configurationFile),
        pb::pathOption("access-file", arguments.accessFile),
        {"tcp", 0, chooseTransport(IPC_TRANSPORT_TCP)},
        {"tls", 0, chooseTransport(IPC_TRANSPORT_TLS)},
        {"loopback-only", arguments.loopbackOnly},
        {"address", PB_OPT_FLAG_ARGUMENT, takeAddress},
        {"interface", arguments.interface},
        {"port", PB_OPT_FLAG_ARGUMENT, takeNumber(arguments.port, 65535, "invalid port")},
        {"certificate-lifetime", PB_OPT_FLAG_ARGUMENT, takeNumber(years, 36500, "invalid lifetime")},
        {"safe", 0, chooseMode(InitializeMode::safe)},
        {"overwrite", PB_OPT_FLAG_NO_ABBREV, chooseMode(InitializeMode::overwrite)},
        {"merge", 0, chooseMode(InitializeMode::merge)},
        {"reset-sysid", arguments.resetSystemIdentifier, PB_OPT_FLAG_NO_ABBREV},
    });
    // An option that was left out keeps the default from the struct, such as 5 years for the
    // certificates. This also runs after a failed parse, where the caller discards the arguments.
    arguments.transport = transport.value_or(arguments.transport);
    arguments.certificateYears = years.value_or(arguments.certificateYears);
    arguments.mode = mode.value_or(arguments.mode);
    return parsed;
}

/// Where the configuration database keeps its file, "configuration.qxstore" in the data directory; null without one.
Ref<PbPath> databaseConfigurationFile() {
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA);
    if (path) {
        pbPathAppendComponentFilenameCstr(path.slot(), "configuration.qxstore", -1);
    }
    return path;
}

/// Checks the options against each other, and fills in what they leave open.
bool complete(InitializeArguments& arguments, PbMessageSink* out) {
    // Has to come before the defaults are filled in, which would hide that --access-file is
    // missing. The reverse is allowed: --access-file alone goes with the default configuration
    // file.
    if (arguments.configurationFile && !arguments.accessFile) {
        return pb::fail(out, "--configuration-file: --access-file required");
    }
    if (arguments.loopbackOnly && arguments.address && !inAddressIsLoopback(arguments.address)) {
        return pb::fail(out, "--loopback-only: loopback address required for --address");
    }
    // Listening beyond the loopback interface therefore takes an explicit --address or
    // --interface.
    if (!arguments.address && !arguments.interface) {
        arguments.loopbackOnly = true;
    }
    if (!arguments.configurationFile) {
        arguments.configurationFile = databaseConfigurationFile();
    }
    // Either default path may still be null here, and that counts as success, so the caller has to
    // check both before using them.
    if (!arguments.accessFile) {
        arguments.accessFile = ipc___AccessFilePath();
    }
    return true;
}

}  // namespace

std::optional<InitializeArguments> parseInitializeArguments(PbVector* argv, PbMessageSink* out) {
    InitializeArguments arguments;
    return parse(argv, arguments, out) && complete(arguments, out) ? std::optional(arguments) : std::nullopt;
}

}  // namespace ipc
