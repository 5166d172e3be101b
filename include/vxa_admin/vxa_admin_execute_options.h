/// A command line for /bin/sh, and how to run it; a copy-on-write value.
#pragma once

#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminExecuteOptions, vxaAdminExecuteOptions);

/// The command goes into the trace, so it must hold no secret.
VXA_ADMIN_API PB_NEW(VxaAdminExecuteOptions) vxaAdminExecuteOptionsCreate(PbString* command);
VXA_ADMIN_API PB_NEW(VxaAdminExecuteOptions) vxaAdminExecuteOptionsCreateFrom(VxaAdminExecuteOptions* source);

/// Each key is its field's name in lower camel case. The two switches are written only when they are on.
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminExecuteOptionsStore(VxaAdminExecuteOptions* options, bool withDefaults);
/// Null without a command. Passes over whatever else is missing or invalid.
VXA_ADMIN_API PB_NEW(VxaAdminExecuteOptions) vxaAdminExecuteOptionsTryRestore(PbStore* store);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminExecuteOptionsCommand(VxaAdminExecuteOptions* options);

/// Of the command's output and input; ASCII by default.
VXA_ADMIN_API int64_t vxaAdminExecuteOptionsCharset(VxaAdminExecuteOptions* options);
VXA_ADMIN_API bool vxaAdminExecuteOptionsCharsetDefault(VxaAdminExecuteOptions* options);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetCharset(VxaAdminExecuteOptions** options, int64_t charset);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetCharsetDefault(VxaAdminExecuteOptions** options);

/// None by default.
VXA_ADMIN_API int64_t vxaAdminExecuteOptionsCharsetFlags(VxaAdminExecuteOptions* options);
VXA_ADMIN_API bool vxaAdminExecuteOptionsCharsetFlagsDefault(VxaAdminExecuteOptions* options);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetCharsetFlags(VxaAdminExecuteOptions** options, int64_t flags);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetCharsetFlagsDefault(VxaAdminExecuteOptions** options);

/// The newlines that split the output; the first of them ends a line of input. LF by default.
VXA_ADMIN_API int64_t vxaAdminExecuteOptionsNlfFlags(VxaAdminExecuteOptions* options);
VXA_ADMIN_API bool vxaAdminExecuteOptionsNlfFlagsDefault(VxaAdminExecuteOptions* options);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetNlfFlags(VxaAdminExecuteOptions** options, int64_t flags);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetNlfFlagsDefault(VxaAdminExecuteOptions** options);

/// Whether the command runs in a session of its own, without input or output, and is not waited for.
VXA_ADMIN_API bool vxaAdminExecuteOptionsDaemonize(VxaAdminExecuteOptions* options);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetDaemonize(VxaAdminExecuteOptions** options, bool daemonize);

/// The file that takes a daemonized command's output, which is otherwise discarded.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminExecuteOptionsDaemonizeLog(VxaAdminExecuteOptions* options);
VXA_ADMIN_API bool vxaAdminExecuteOptionsHasDaemonizeLog(VxaAdminExecuteOptions* options);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetDaemonizeLog(VxaAdminExecuteOptions** options, PbString* logFile);
VXA_ADMIN_API void vxaAdminExecuteOptionsDelDaemonizeLog(VxaAdminExecuteOptions** options);

/// Whether the command runs only once this process has ended. It waits outside this process's control group, so that
/// it survives the end of the service.
VXA_ADMIN_API bool vxaAdminExecuteOptionsReplaceParent(VxaAdminExecuteOptions* options);
VXA_ADMIN_API void vxaAdminExecuteOptionsSetReplaceParent(VxaAdminExecuteOptions** options, bool replaceParent);
