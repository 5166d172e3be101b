// The execute "vxaAdminRexec --command NAME [--tracefile FILE] [KEY=VALUE...]": it runs a job on the server.

#include <ipc/ipc_execute.h>
#include <pb/pb_path_trust.h>
#include <trio/trio.h>
#include <vxa_admin/vxa_admin_rexec_client.h>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <fcntl.h>

#include "base/components.hpp"

namespace {

constexpr int64_t requestTimeout = 1000;

/// An argument that is not of the form KEY=VALUE is passed over.
bool addParameter(Ref<PbStore>& parameters, PbString* argument, PbMessageSink* out) {
    const std::u32string_view text = pb::chars(argument);
    const size_t separator = text.find('=');
    if (separator == 0 || separator == text.npos) {
        return true;
    }
    const Ref key = pb::string(text.substr(0, separator));
    if (!pbStoreAddressOk(key)) {
        return pb::fail(out, "%s: invalid parameter name", key);
    }
    pbStoreSetValue(parameters.slot(), key, pb::string(text.substr(separator + 1)));
    return true;
}

/// Null after an error message, before the job could start. The trace library says nothing of why it cannot write a
/// file, so the file is opened here first, as it would open it.
Ref<TrioFile> traceTo(PbPath* file, PbMessageSink* out) {
    Ref<PbString> reason;
    if (!pb::Descriptor(pb___PathOpenForWriting(file, O_WRONLY | O_CREAT | O_APPEND, 0600, reason.slot()))) {
        pb::fail(out, "cannot write the trace to %o: %s", file, reason);
        return nullptr;
    }
    Ref options = trioFileOptionsCreate();
    trioFileOptionsSetFilename(options.slot(), file);
    Ref recording = trioFileCreate(options, nullptr);
    if (!recording) {
        pb::fail(out, "cannot write the trace to %o", file);
    }
    return recording;
}

/// Until the client has ended and no line waits.
void relayOutput(VxaAdminRexecClient* client, PbMessageSink* out, PbSignal* abortSignal) {
    for (bool done = false; !done;) {
        if (abortSignal && pbSignalAsserted(abortSignal)) {
            vxaAdminRexecClientTerminate(client);
            abortSignal = nullptr;
        }
        const bool ended = vxaAdminRexecClientEnd(client);
        if (const Ref line = vxaAdminRexecClientBlockReceive(client, abortSignal)) {
            pbMessageSinkWrite(out, PB_MESSAGE_LEVEL_ERROR, nullptr, line);
        } else {
            done = ended;
        }
    }
}

bool vxaAdmin___Rexec(PbObj*, IpcClientSession* session, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    PB_ASSERT(session);
    PB_ASSERT(argv);
    Ref<PbString> command;
    Ref<PbPath> traceFile;
    Ref parameters = pbStoreCreate();
    const auto takeParameter = [&](pb::CommandLine& line) { return addParameter(parameters, line.value(), out); };
    pb::CommandLine line(argv, out);
    if (!line.parse({{"command", command}, pb::pathOption("tracefile", traceFile)}, takeParameter)) {
        return false;
    }
    if (!command) {
        return pb::fail(out, "--command argument is required");
    }
    const Ref recording = traceFile ? traceTo(traceFile, out) : nullptr;
    if (traceFile && !recording) {
        return false;
    }

    Ref options = vxaAdminRexecOptionsCreate(command);
    vxaAdminRexecOptionsSetRequestTimeout(options.slot(), requestTimeout);
    if (pbStoreLength(parameters) > 0) {
        vxaAdminRexecOptionsSetParameters(options.slot(), parameters);
    }
    const Ref client = vxaAdminRexecClientCreate(session, options, nullptr);
    relayOutput(client, out, abortSignal);
    const int64_t exitValue = vxaAdminRexecClientExitValue(client);
    return exitValue == 0 || pb::fail(out, "Rexec failed with %i", exitValue);
}

struct Registration {
    Ref<IpcExecute> execute = ipcExecuteCreateCstr("vxaAdminRexec", -1, vxaAdmin___Rexec, nullptr);
};

constinit pb::State<Registration> registration;

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___RemoteExecute, registration);
