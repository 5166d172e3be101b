/// The child process behind a running command.
#pragma once

#include <vxa_admin/vxa_admin_execute_options.h>
#include <pb/cxx/scope.hpp>

#include <optional>
#include <span>

namespace vxa_admin {

/// A daemonized child has no pipes.
struct Child {
    pid_t pid = -1;
    pb::Descriptor ended;  ///< Readable once the child has ended; -1 where the system gives no such descriptor.
    pb::Descriptor input;
    /// Standard output and standard error. It does not block, so that its reader can watch for a release too.
    pb::Descriptor output;
};

/// Creates or empties the file that a daemonized command writes its output to: it is for root's eyes, so it is opened
/// as a trace file is (pb_path_trust.h). Null, and the reason if asked, when it is refused.
pb::Descriptor openDaemonLog(PbString* name, Ref<PbString>* reason);

/// Of this process's descriptors the command gets only the `inherited` ones.
std::optional<Child> startChild(VxaAdminExecuteOptions* options, std::span<const int> inherited);

/// Blocks until the child has ended. Its exit status, or -1 if it has none.
int reapChild(pid_t pid);

/// For a child that is to run on after this process has gone: a process of its own reads its output to the end, and
/// discards it, since a command that writes to a pipe that nobody reads is killed. Nobody is to wait for the child.
void abandonChild(Child& child);

/// Writes all the bytes. A reader that has gone gives false, and no SIGPIPE.
bool writeToPipe(int pipe, std::span<const uint8_t> bytes);

}  // namespace vxa_admin
