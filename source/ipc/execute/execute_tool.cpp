// The tool "execute [--access-file PATH] COMMAND [ARGUMENT...]": it connects to the local server and runs an execute.

#include <ipc/ipc_access_probe.h>
#include <pb/pb_opt_seq.h>
#include <pb/cxx/message.hpp>

#include "base/components.hpp"
#include "client/wait.hpp"
#include "execute/execute.hpp"

namespace {

enum Option { accessFileOption, commandOption };

struct CommandLine {
    Ref<PbPath> accessFile;  ///< Null for the product's own.
    Ref<PbString> command;
    Ref<PbVector> arguments;
};

/// False after it has reported an error.
bool parse(PbVector* argv, CommandLine& line, PbMessageSink* out) {
    Ref definition = pbOptDefCreate();
    pbOptDefSetLongOptCstr(definition.slot(), "access-file", -1, accessFileOption);
    pbOptDefSetFlags(definition.slot(), accessFileOption, PB_OPT_FLAG_ARGUMENT | PB_OPT_FLAG_ONCE);
    pbOptDefSetArgOnly(definition.slot(), commandOption);

    for (const Ref sequence = pbOptSeqCreate(definition, argv); pbOptSeqHasNext(sequence);) {
        switch (pbOptSeqNext(sequence)) {
        case accessFileOption:
            line.accessFile = pbPathTryDecode(Ref(pbOptSeqArgString(sequence)));
            if (!line.accessFile) {
                return pb::fail(out, "%~s: path invalid", pbOptSeqOpt(sequence));
            }
            break;
        case commandOption:
            line.command = pbOptSeqArgString(sequence);
            line.arguments = pbOptSeqRemainingArgv(sequence);
            return pbNameCamelCaseOk(line.command, true) || pb::fail(out, "%s: invalid command", line.command);
        default:
            return pb::fail(out, "%~s", pbOptSeqError(sequence));
        }
    }
    return pb::fail(out, "command expected");
}

/// Null when the server cannot be reached, or the abort signal comes first.
Ref<IpcClientSession> connectTo(IpcAccess* access, PbSignal* abortSignal) {
    const Ref probe = ipcAccessProbeCreate(access, nullptr);
    const Ref ended = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(ended);
    ipcAccessProbeEndAddSignalable(probe, signalable);
    ipc::waitForAny({ended, abortSignal});
    return ipcAccessProbeClientSession(probe);
}

}  // namespace

bool ipc___ExecuteTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    PB_ASSERT(argv);
    CommandLine line;
    if (!parse(argv, line, out)) {
        return false;
    }
    const auto [execute, ambiguous] = ipc::findExecute(line.command);
    if (!execute) {
        return pb::fail(out, ambiguous ? "command name ambiguous" : "no such command");
    }
    const Ref access = line.accessFile ? ipcAccessLoadFromFile(line.accessFile) : ipcAccessLoad();
    if (!access) {
        return pb::fail(out, "failed to load access file");
    }
    const Ref session = connectTo(access, abortSignal);
    if (!session) {
        return pb::fail(out, "failed to connect");
    }
    return (*execute)(session, line.arguments, out, abortSignal);
}
