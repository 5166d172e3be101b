// The execute "csipcControlTerminateSetDesired IDENTIFIER", which asks the server's host to end.

#include <ipc/ipc_client_request.h>
#include <ipc/ipc_execute.h>
#include <pb/pb_encoder.h>
#include <pb/pb_vector.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/object.hpp>

#include "base/components.hpp"

namespace {

// Names both this execute and the function requested from the server, so it has to match an entry
// of the table in functions.cpp.
constexpr char name[] = "csipcControlTerminateSetDesired";

bool terminateSetDesired(PbObj*, IpcClientSession* session, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    if (pbVectorLength(argv) != 1) {
        return pb::fail(out, "argv invalid");
    }
    const Ref payload = pbEncoderCreate();
    // The string is the whole payload, as the server's function expects. It is not checked here: a
    // text that is no identifier goes unanswered there, and so ends in the error below.
    pbEncoderEncodeString(payload, pb::as<PbString>(pbVectorObjAt(argv, 0)));
    const Ref request = ipcClientRequestCreateCstr(session, name, -1, Ref(pbEncoderBuffer(payload)), nullptr);

    ipc___ClientRequestEndWait(request, abortSignal);
    // Tested before the request's error, so an abort returns false without writing a message.
    if (abortSignal && pbSignalAsserted(abortSignal)) {
        return false;
    }
    return !ipcClientRequestError(request) || pb::fail(out, "ipcClientRequestError(): true");
}

constinit pb::Global<IpcExecute> registered;

}  // namespace

void csipc___ExecuteControlStartup() {
    registered = ipcExecuteCreateCstr(name, -1, terminateSetDesired, nullptr);
}

void csipc___ExecuteControlShutdown() {
    registered = nullptr;
}
