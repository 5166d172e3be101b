/// IPC functions whose handlers may wait on the world outside the process: a command, a file system that does not
/// answer, a slow disk. They run on threads of the module's own, so that no worker waits with them and every other
/// process goes on. A session's such calls still run one after another, in the order in which they came.
#pragma once

#include <ipc/ipc_function.h>

namespace vxa_admin {

/// Returns at once. The handler runs on one of the module's threads, or, where the system gives none, here.
void callOnOwnThread(IpcFunctionFunc handler, PbObj* closure, IpcServerRequest* request);

/// The handler as a row of a table of functions (ipc/cxx/functions.hpp): `{"vxaAdminSshdState", mayWait<sshdState>}`.
template <IpcFunctionFunc handler>
void mayWait(PbObj* closure, IpcServerRequest* request) {
    callOnOwnThread(handler, closure, request);
}

/// From the module's halt on, calls that have no thread yet are dropped, and so answered with an error, as are those
/// that come later.
void dropWaitingCalls();

}  // namespace vxa_admin
