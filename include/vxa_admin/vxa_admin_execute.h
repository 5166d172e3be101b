/// A running command. A thread of its own queues the lines of its standard output and standard error, so no function
/// here waits for it, except for input that does not fit into the pipe.
///
/// A command always runs until it ends by itself; releasing the handle only ends its input.
#pragma once

#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>
#include <vxa_admin/vxa_admin_execute_options.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminExecute, vxaAdminExecute);

/// Null if the command is empty or no child can be started. The anchor may be null.
VXA_ADMIN_API PB_NEW(VxaAdminExecute) vxaAdminExecuteTryCreate(VxaAdminExecuteOptions* options, TrAnchor* anchor);
VXA_ADMIN_API void vxaAdminExecuteTraceCompleteAnchor(VxaAdminExecute* execute, TrAnchor* anchor);

/// At the end, all output is queued and the result is final. A daemonized command has ended from the start.
VXA_ADMIN_API bool vxaAdminExecuteEnd(VxaAdminExecute* execute);
VXA_ADMIN_API void vxaAdminExecuteEndAddSignalable(VxaAdminExecute* execute, PbSignalable* signalable);
VXA_ADMIN_API void vxaAdminExecuteEndDelSignalable(VxaAdminExecute* execute, PbSignalable* signalable);
/// The exit status; -1 for a command that is still running, was ended by a signal or is daemonized.
VXA_ADMIN_API int64_t vxaAdminExecuteEndResult(VxaAdminExecute* execute);

/// Takes the oldest line, or gives null. Output arrives in blocks, so a line can be late. The alert is set while
/// lines are queued.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminExecuteOutput(VxaAdminExecute* execute);
VXA_ADMIN_API void vxaAdminExecuteOutputAddAlertable(VxaAdminExecute* execute, PbAlertable* alb);
VXA_ADMIN_API void vxaAdminExecuteOutputDelAlertable(VxaAdminExecute* execute, PbAlertable* alb);

/// Writes to standard input. False if the text is empty or cannot be encoded, or if either side has closed the input.
VXA_ADMIN_API bool vxaAdminExecuteInput(VxaAdminExecute* execute, PbString* data, bool appendNewline);
VXA_ADMIN_API void vxaAdminExecuteInputEnd(VxaAdminExecute* execute);

/// Has no effect: a package manager that is stopped half-way can leave the system unusable.
VXA_ADMIN_API void vxaAdminExecuteAbort(VxaAdminExecute* execute);
