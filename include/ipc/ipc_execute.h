/// Executes: the commands that the tool "execute" can run against the local server.
#pragma once

#include <ipc/ipc_module.h>

typedef struct IpcClientSession IpcClientSession;

/// Runs on the tool's thread, so it may block. `argv` holds the arguments after the command's name, the abort signal
/// may be null, and the result is the tool's.
typedef bool (*IpcExecuteFunc)(PbObj* closure, IpcClientSession* session, PbVector* argv, PbMessageSink* out,
                               PbSignal* abortSignal);

PB_DECLARE_CLASS(IPC_API, IpcExecute, ipcExecute);

/// Offers the command until the result is released. The name is in camel case, and must be free. The closure may be
/// null.
IPC_API PB_NEW(IpcExecute) ipcExecuteCreate(PbString* name, IpcExecuteFunc func, PbObj* closure);
IPC_API PB_NEW(IpcExecute) ipcExecuteCreateCstr(const char* name, int64_t nameLength, IpcExecuteFunc func,
                                                PbObj* closure);
IPC_API PB_NEW(IpcExecute) ipcExecuteCreateWcstr(const wchar_t* name, int64_t nameLength, IpcExecuteFunc func,
                                                 PbObj* closure);
