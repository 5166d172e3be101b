/// The functions that this process's servers offer. C++ modules register theirs through <ipc/cxx/functions.hpp>.
#pragma once

#include <ipc/ipc_server_request.h>

/// Runs on a worker, and holds up its connection until it returns. To answer later, it keeps the request.
typedef void (*IpcFunctionFunc)(PbObj* closure, IpcServerRequest* request);

PB_DECLARE_CLASS(IPC_API, IpcFunction, ipcFunction);

enum {
    /// The function only ends, releases or feeds what its session holds, such as the stop of a job that the session's
    /// held requests wait on, and answers at once. So no bound on what a session holds refuses it.
    IPC___FUNCTION_FLAG_RELIEVES_SESSION = 0x1,
};

/// Offers the function until the result is released; a call that has begun by then still runs. The name is in camel
/// case, and must be free. The closure may be null.
IPC_API PB_NEW(IpcFunction) ipcFunctionCreate(PbString* name, IpcFunctionFunc func, PbObj* closure);
IPC_API PB_NEW(IpcFunction) ipcFunctionCreateCstr(const char* name, int64_t nameLength, IpcFunctionFunc func,
                                                  PbObj* closure);
IPC_API PB_NEW(IpcFunction) ipcFunctionCreateWcstr(const wchar_t* name, int64_t nameLength, IpcFunctionFunc func,
                                                   PbObj* closure);
/// With `IPC___FUNCTION_FLAG_` values: for this product's modules, whose table rows (<ipc/cxx/functions.hpp>) carry
/// them.
IPC_API PB_NEW(IpcFunction) ipc___FunctionCreateWithFlags(PbString* name, IpcFunctionFunc func, PbObj* closure,
                                                          int64_t flags);

/// The name must be in camel case.
IPC_API bool ipcFunctionTableHasFunction(PbString* name);
/// The names, sorted.
IPC_API PB_NEW(PbVector) ipcFunctionTableFunctionNamesVector(void);
/// An empty sub-store under each name.
IPC_API PB_NEW(PbStore) ipcFunctionTableStore(void);
