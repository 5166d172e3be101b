// The tool "execute [--access-file PATH] COMMAND [ARGUMENT...]": it connects to the local server and runs an execute.

#include <ipc/ipc_access_probe.h>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/wait.hpp>

#include "base/components.hpp"
#include "execute/execute.hpp"

namespace {

struct Invocation {
    Ref<PbPath> accessFile;  ///< Null for the product's own.
    Ref<PbString> command;
    Ref<PbVector> arguments;
};

/// False after it has reported an error.
bool parse(PbVector* argv, Invocation& invocation, PbMessageSink* out) {
    const auto takeCommand = [&](pb::CommandLine& line) {
        invocation.command = line.value();
        invocation.arguments = line.takeRest();
        return pbNameCamelCaseOk(invocation.command, true) || pb::fail(out, "%s: invalid command", invocation.command);
    };
    return pb::CommandLine(argv, out).parse({pb::pathOption("access-file", invocation.accessFile)}, takeCommand) &&
           (invocation.command || pb::fail(out, "command expected"));
}

/// Null when the server cannot be reached, or the abort signal comes first.
Ref<IpcClientSession> connectTo(IpcAccess* access, PbSignal* abortSignal) {
    const Ref probe = ipcAccessProbeCreate(access, nullptr);
    const Ref ended = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(ended);
    ipcAccessProbeEndAddSignalable(probe, signalable);
    pb::waitForAny({ended, abortSignal});
    return ipcAccessProbeClientSession(probe);
}

}  // namespace

bool ipc___ExecuteTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    PB_ASSERT(argv);
    Invocation invocation;
    if (!parse(argv, invocation, out)) {
        return false;
    }
    const auto [execute, ambiguous] = ipc::findExecute(invocation.command);
    if (!execute) {
        return pb::fail(out, ambiguous ? "command name ambiguous" : "no such command");
    }
    const Ref path = invocation.accessFile ? invocation.accessFile : Ref(ipc___AccessFilePath());
    Ref<PbString> reason;
    const Ref access = path ? ipc___AccessLoadFromFileWithReason(path, reason.slot()) : nullptr;
    if (!access) {
        return reason ? pb::fail(out, "failed to load access file: %o: %s", path, reason)
                      : pb::fail(out, "failed to load access file");
    }
    const Ref session = connectTo(access, abortSignal);
    if (!session) {
        return pb::fail(out, "failed to connect");
    }
    return (*execute)(session, invocation.arguments, out, abortSignal);
}
